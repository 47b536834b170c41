// engine/platform/RendererProbe.h — learns which OpenGL renderer this machine has in a child
// process, so the game itself loads OpenGL only when it will draw with it. Creating OpenGL once
// and dropping it (llvmpipe, say) leaves some 70 MiB of its libraries and pools resident.
//
//   if (isProbeRun(args)) return runProbe(std::cout);   // the child: prints the name, exits
//   options.probeElsewhere = [] { return probeInChild(); };
// Dependencies: engine/render/sdl (SdlRenderer::probeGlHere), SDL video.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine::rendererprobe {

// The program's arguments when it was started as the probe's child.
bool isProbeRun(const std::vector<std::string>& args);
// Starts SDL's video, prints the OpenGL renderer string on one line; 0 when it printed one.
int runProbe(std::ostream& out);
// Runs this program as the probe's child and returns what it printed; "" when it could not be
// run, failed or took longer than `seconds` (then it is ended).
std::string probeInChild(double seconds = 10);

}  // namespace engine::rendererprobe
