// Writing the generated files under res/: bytes, pictures (PNG or JPG by extension), copies.
#pragma once

#include <string>

#include "Canvas.h"

namespace assets {

// Each returns an error text, empty on success; missing folders are created.
std::string writeBytes(const std::string& path, const std::string& bytes);
std::string writePicture(const std::string& path, const Canvas& canvas);
// An error names the source as `name`.
std::string copyFile(const std::string& source, const std::string& path, const std::string& name);

}  // namespace assets
