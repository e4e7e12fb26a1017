#include "engine/audio/detail/WavDecoder.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/storage/FileContents.h"

namespace eng {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

uint32_t ReadU32(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(std::string_view bytes, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

Format ReadFormat(std::string_view chunk) {
    if (chunk.size() < 16)
        throw std::invalid_argument("the fmt chunk is too short");
    Format format{ReadU16(chunk, 0), ReadU16(chunk, 2), static_cast<int>(ReadU32(chunk, 4)),
                  ReadU16(chunk, 12), ReadU16(chunk, 14)};
    // The extensible header keeps the real format in the first two bytes of its sub-format GUID.
    if (format.tag == FORMAT_EXTENSIBLE) {
        if (chunk.size() < 40)
            throw std::invalid_argument("the extensible fmt chunk is too short");
        format.tag = ReadU16(chunk, 24);
    }
    if (format.tag != FORMAT_PCM && format.tag != FORMAT_FLOAT) {
        throw std::invalid_argument("sample format " + std::to_string(format.tag) +
                                    " is not supported (only PCM and 32-bit float)");
    }
    if (format.channels == 0)
        throw std::invalid_argument("the channel count is 0");
    if (format.sampleRate <= 0)
        throw std::invalid_argument("the sample rate is 0");
    const bool supportedBits = format.tag == FORMAT_FLOAT
                                   ? format.bitsPerSample == 32
                                   : format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                         format.bitsPerSample == 24 || format.bitsPerSample == 32;
    if (!supportedBits) {
        throw std::invalid_argument(std::to_string(format.bitsPerSample) + "-bit " +
                                    (format.tag == FORMAT_FLOAT ? "float" : "PCM") +
                                    " samples are not supported");
    }
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        throw std::invalid_argument("the block size " + std::to_string(format.blockAlign) +
                                    " does not match the channels and sample size");
    }
    return format;
}

float DecodeSample(std::string_view bytes, size_t at, const Format& format) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    switch (format.bitsPerSample) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16:
            return static_cast<float>(static_cast<int16_t>(ReadU16(bytes, at))) / 32768.0f;
        case 24: {
            // Shifted into the top of 32 bits so that the sign comes along.
            const int32_t value =
                static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                     static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(value) / 2147483648.0f;
        }
        default:
            if (format.tag == FORMAT_FLOAT) {
                float value;
                const uint32_t bits = ReadU32(bytes, at);
                std::memcpy(&value, &bits, sizeof value);
                return value;
            }
            return static_cast<float>(static_cast<int32_t>(ReadU32(bytes, at))) / 2147483648.0f;
    }
}

}  // namespace

DecodedSound WavDecoder::Decode(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        throw std::invalid_argument("it is not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::optional<std::string_view> data;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const size_t size = ReadU32(bytes, at + 4);
        const size_t available = bytes.size() - at - 8;
        if (size > available) {
            throw std::invalid_argument("the \"" + std::string(id) + "\" chunk is cut short: it declares " +
                                        std::to_string(size) + " bytes and the file holds " +
                                        std::to_string(available));
        }
        const std::string_view chunk = bytes.substr(at + 8, size);
        if (id == "fmt ")
            format = ReadFormat(chunk);
        if (id == "data")
            data = chunk;
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!format)
        throw std::invalid_argument("it has no fmt chunk");
    if (!data)
        throw std::invalid_argument("it has no data chunk");
    if (data->size() % static_cast<size_t>(format->blockAlign) != 0) {
        throw std::invalid_argument("the data chunk of " + std::to_string(data->size()) +
                                    " bytes does not hold whole frames");
    }
    DecodedSound sound;
    sound.sampleRate = format->sampleRate;
    sound.channels = format->channels;
    const size_t bytesPerSample = static_cast<size_t>(format->bitsPerSample / 8);
    sound.samples.reserve(data->size() / bytesPerSample);
    for (size_t offset = 0; offset < data->size(); offset += bytesPerSample) {
        sound.samples.push_back(DecodeSample(*data, offset, *format));
    }
    return sound;
}

DecodedSound WavDecoder::DecodeFile(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = FileContents::Read(path);
    } catch (const std::system_error& error) {
        throw std::invalid_argument("it could not be read: " + error.code().message());
    }
    return Decode(bytes);
}

}  // namespace eng
