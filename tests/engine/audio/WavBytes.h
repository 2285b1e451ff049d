/*
 * Builds a WAV file in memory from a WavLayout, whose defaults describe 800 frames of 16-bit mono
 * PCM. WavBytes assembles the body first, as the format chunk, an optional extra chunk and the
 * data chunk, because the RIFF header in front needs the body's size. Numbers are written low byte
 * first, as RIFF requires. Every byte of sample data is 0x40, so a test can work out the decoded
 * value for each sample format.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes of small WAV files for the audio tests, including broken ones.
namespace torvex::test {

struct WavLayout {
    std::uint16_t format = 1;   // 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t frequency = 8000;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t frames = 800;
    bool writeFormat = true;
    bool writeData = true;
    std::int64_t dataSizeOverride = -1;   // a data chunk size that disagrees with the bytes written
    // A negative value means computed from channels and bits. Otherwise this is written instead,
    // and it also changes the byte rate and the amount of data.
    std::int64_t blockAlignOverride = -1;
    // Ignored for the extensible format. The 16 bytes of fields are cut or padded with zeros to
    // fit this size.
    std::uint32_t formatChunkSize = 16;
    std::string chunkBeforeData = {};     // an extra chunk with this odd-length body, to test padding
};

// Takes 32 bits and drops the upper half, so a caller can pass a computed value without a cast.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
// Copies exactly four characters and no terminator, so `id` must have at least four.
inline void PutId(std::vector<std::uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

inline std::vector<std::uint8_t> WavBytes(const WavLayout& s) {
    const std::uint32_t blockAlign =
        s.blockAlignOverride >= 0 ? static_cast<std::uint32_t>(s.blockAlignOverride) : s.channels * s.bitsPerSample / 8u;
    std::vector<std::uint8_t> body;
    PutId(body, "WAVE");
    if (s.writeFormat) {
        PutId(body, "fmt ");
        const bool extensible = s.format == 0xFFFE;
        // The extensible chunk holds the 16 basic bytes, a 2-byte extension size and 22 bytes of
        // extension: 40 in all.
        const std::uint32_t size = extensible ? 40u : s.formatChunkSize;
        PutU32(body, size);
        std::vector<std::uint8_t> fmt;
        PutU16(fmt, s.format);
        PutU16(fmt, s.channels);
        PutU32(fmt, s.frequency);
        PutU32(fmt, s.frequency * blockAlign);
        PutU16(fmt, blockAlign);
        PutU16(fmt, s.bitsPerSample);
        if (extensible) {
            PutU16(fmt, 22);                 // extension size
            PutU16(fmt, s.bitsPerSample);    // valid bits
            PutU32(fmt, 0);                  // channel mask
            PutU16(fmt, 1);                  // sub-format: PCM, then the rest of its identifier
            for (int i = 0; i < 14; ++i) fmt.push_back(0);
        }
        // Makes the chunk's content match the size already written above, whichever way
        // formatChunkSize differs from 16.
        fmt.resize(size, 0);
        body.insert(body.end(), fmt.begin(), fmt.end());
    }
    if (!s.chunkBeforeData.empty()) {
        PutId(body, "LIST");
        PutU32(body, static_cast<std::uint32_t>(s.chunkBeforeData.size()));
        body.insert(body.end(), s.chunkBeforeData.begin(), s.chunkBeforeData.end());
        // RIFF chunks start on even offsets. The pad byte is not counted in the size written
        // above, so a reader has to skip it by itself.
        if (s.chunkBeforeData.size() % 2 == 1) body.push_back(0);
    }
    if (s.writeData) {
        const std::uint32_t bytes = s.frames * blockAlign;
        PutId(body, "data");
        // The override changes only the declared size; the bytes appended below stay the same in
        // number.
        PutU32(body, s.dataSizeOverride >= 0 ? static_cast<std::uint32_t>(s.dataSizeOverride) : bytes);
        body.insert(body.end(), bytes, 0x40);
    }
    std::vector<std::uint8_t> file;
    PutId(file, "RIFF");
    // The RIFF size leaves out its own 8-byte header, so it is the body from "WAVE" onwards.
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace torvex::test
