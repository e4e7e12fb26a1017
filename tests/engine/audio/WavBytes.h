/*
 * Assembles the bytes of a WAVE file from the inside out, with every number written low byte
 * first. Fmt and the sample helpers produce contents, Chunk puts an id and a size in front of a
 * body, and Riff wraps the joined chunks in the file header. All of it is static and returns plain
 * strings, so a test can also join pieces that disagree with each other.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// Builds RIFF WAVE files byte by byte, good ones and broken ones alike.
class WavBytes {
public:
    static void AppendU16(std::string& out, uint16_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }
    static void AppendU32(std::string& out, uint32_t value) {
        // 8000 is 0x1F40 and comes out as 40 1F 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            out += static_cast<char>((value >> shift) & 0xFF);
    }
    // A chunk with the size it declares (the body's own unless given) and padding to even size.
    static std::string Chunk(const std::string& id, const std::string& body, int64_t declaredSize = -1) {
        std::string out = id;
        AppendU32(
            out, static_cast<uint32_t>(declaredSize >= 0 ? declaredSize : static_cast<int64_t>(body.size())));
        out += body;
        // The padding follows the real body, not the declared size, and is not counted in it: a
        // 3-byte body declares 3 and takes up 4.
        if (body.size() % 2 == 1)
            out += '\0';
        return out;
    }
    struct Format {
        uint16_t tag = 1;
        uint16_t channels = 1;
        uint32_t sampleRate = 8000;
        uint16_t bits = 16;
        int blockAlign = -1;  // channels * bits / 8 unless given
        bool extensible = false;
    };
    static std::string Fmt(const Format& format) {
        // Only a negative value means "work it out", so a test can ask for an alignment of 0. The
        // defaults give 1 * 16 / 8 = 2.
        const uint16_t blockAlign = static_cast<uint16_t>(
            format.blockAlign >= 0 ? format.blockAlign : format.channels * format.bits / 8);
        std::string body;
        AppendU16(body, format.extensible ? 0xFFFE : format.tag);
        AppendU16(body, format.channels);
        AppendU32(body, format.sampleRate);
        AppendU32(body, format.sampleRate * blockAlign);
        AppendU16(body, blockAlign);
        AppendU16(body, format.bits);
        if (format.extensible) {
            // Counts the bytes that follow it: 2 + 4 + 2 + 14 = 22.
            AppendU16(body, 22);
            AppendU16(body, format.bits);
            AppendU32(body, 0);  // channel mask
            AppendU16(body, format.tag);
            // Completes the 16-byte format id whose first two bytes are the tag above. The
            // explicit length is needed because the literal contains zero bytes, which would
            // otherwise end it early.
            body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        return Chunk("fmt ", body);
    }
    static std::string Riff(const std::string& chunks) {
        std::string out = "RIFF";
        // The size covers "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size
        // itself.
        AppendU32(out, static_cast<uint32_t>(4 + chunks.size()));
        return out + "WAVE" + chunks;
    }
    static std::string Int16s(const std::vector<int16_t>& values) {
        std::string out;
        for (const int16_t value : values)
            AppendU16(out, static_cast<uint16_t>(value));
        return out;
    }
    static std::string Floats(const std::vector<float>& values) {
        std::string out;
        for (const float value : values) {
            uint32_t bits;
            // Copies the bit pattern; a cast would convert the number instead.
            std::memcpy(&bits, &value, sizeof bits);
            AppendU32(out, bits);
        }
        return out;
    }
};

}  // namespace test
