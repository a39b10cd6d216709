// AvatarFiles: where avatar pictures are kept and which downloads may become one. File names come
// from server-supplied player ids, so every name is reduced to letters, digits, '_' and '-' escapes
// that can be undone (two ids never share a file), and very long ids end in a digest.
#pragma once

#include <string>
#include <vector>

namespace AvatarFiles {

// The avatar directory with its trailing "/": the host's, or the writable path when it names none.
std::string directory();
// The file name for a player id (no directory): "<safe form of uid>.avatar".
std::string fileName(const std::string& uid);
// directory() + fileName(uid).
std::string pathFor(const std::string& uid);
// Only http and https addresses are downloaded.
bool isFetchableUrl(const std::string& url);
// Writes the bytes unchanged as the avatar file of `uid` when they are a readable picture, replacing
// an older file only then. Returns the path written, or empty (nothing changed on disk).
std::string save(const std::string& uid, const std::vector<char>& bytes);

}  // namespace AvatarFiles
