#pragma once
#include <span>
#include <string>

namespace torvex::tools {

// Writes mono 16-bit PCM WAV files. Samples are -1..1 and are clamped.
class WavWriter {
public:
    static bool Write(const std::string& path, std::span<const float> samples, int frequency, std::string& problem);
};

}  // namespace torvex::tools
