/*
 * Runs the gallery as a shell command and reads what its pictures measure. The script goes to a
 * file first, then one command line carries the lobby URL as an environment variable, and its
 * output is read to the end before the exit code is taken.
 */
#include "GalleryHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace gallery_test {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

HostRun runGallery(const std::string& lobbyUrl, const std::string& script, const std::string& scriptFile,
                   const std::string& deviceDir, const std::vector<std::string>& hostOptions) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the host opens it.
    std::ofstream(scriptFile) << script;
    std::string command = "SLOTS_LOBBY_URL=" + quoted(lobbyUrl) + " " + quoted(SLOTS_JAVA) +
                          " -Djava.library.path=" + quoted(SLOTS_LIB_DIR) +
                          " -Djava.awt.headless=true -jar " + quoted(SLOTS_HOST_JAR) +
                          " --library gallery --headless --data-dir " + quoted(deviceDir) + " --script " +
                          quoted(scriptFile);
    for (const std::string& option : hostOptions) command += " " + quoted(option);
    command += " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // A pipe that cannot be opened leaves the exit code at -1 and the output empty.
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    size_t got = 0;
    while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::pair<int, int> pictureSize(const std::string& path) {
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) return {0, 0};
    const std::pair<int, int> size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

}  // namespace gallery_test
