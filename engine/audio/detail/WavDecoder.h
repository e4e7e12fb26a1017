#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace eng {

struct DecodedSound {
    std::vector<float> samples;  // interleaved, in [-1, 1]
    int sampleRate = 0;
    int channels = 0;
};

// Reads RIFF WAVE data: PCM of 8 (unsigned), 16, 24 or 32 bits, or 32-bit IEEE float, plain or
// in the extensible header; chunks it does not use are skipped.
class WavDecoder {
public:
    // Throws std::invalid_argument saying what is wrong with the data.
    static DecodedSound Decode(std::string_view bytes);
    // Reads and decodes a file; throws std::invalid_argument saying what is wrong (the caller
    // names the file).
    static DecodedSound DecodeFile(const std::filesystem::path& path);
};

}  // namespace eng
