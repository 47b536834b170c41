// engine/render/sdl/ImageFiles.h — picture files. A surface is written as PNG with every write
// checked: SDL_image writing straight to a file does not see a full disk (a 0-byte or cut-short
// file and success), so the picture is encoded in memory first and then written with checked
// calls; a failed write removes the partial file it made. And an SVG can be test-decoded.
// Dependencies: SDL2, SDL2_image.
#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

// False with `error` set when any step fails (encoding, open, write, close).
bool writePngFile(SDL_Surface* surface, const std::string& path, std::string* error);

// "" when the SVG text decodes into a picture, else why not.
std::string svgDecodeProblem(const std::string& text);

}  // namespace engine
