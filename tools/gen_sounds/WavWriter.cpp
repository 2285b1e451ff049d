/*
 * Builds the complete WAV image in memory, a 44-byte header followed by the samples, and writes it
 * to the file in one go. The numbers are split into bytes by hand, low byte first as the format
 * wants, so the result does not depend on the machine's byte order.
 */
#include "tools/gen_sounds/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace torvex::tools {
namespace {

// 0x1234 goes out as 34 12; bits above the lowest 16 are dropped.
void Put16(std::vector<char>& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutId(std::vector<char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

bool WavWriter::Write(const std::string& path, std::span<const float> samples, int frequency, std::string& problem) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    PutId(out, "RIFF");
    // The size leaves out the first 8 bytes of the file: 3087 samples make 6174 data bytes and
    // 6210 here.
    Put32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // mono 16-bit and must change together.
    Put32(out, static_cast<std::uint32_t>(frequency) * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutId(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the cast in range: 1.5 becomes 32767 and -1 becomes -32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A file that did not open has left the stream failed, so that case ends here too. `problem`
    // is set only on failure.
    if (!file) {
        problem = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace torvex::tools
