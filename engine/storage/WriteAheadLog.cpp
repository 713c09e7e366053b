/*
 * Decides from the raw bytes of a SQLite write-ahead log whether replay would lose a commit. The
 * whole file is read into memory and its header checked, then one running checksum goes from the
 * header through the frames until a frame fails. Beyond that frame commits are recognised by salt
 * alone, because the checksum chain is broken there.
 */
#include "engine/storage/WriteAheadLog.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // low bit set: checksums over big-endian words

std::uint32_t BigEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool bigEndian = true;

    // The sums carry over between calls, so data must be added in file order. They wrap modulo
    // 2^32, and a tail shorter than 8 bytes is ignored.
    void Add(const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            std::uint32_t x0 = Word(data + i), x1 = Word(data + i + 4);
            s0 += x0 + s1;
            s1 += x1 + s0;
        }
    }

    // Bytes 01 02 03 04 give 0x01020304 or 0x04030201. Only checksum input varies like this;
    // stored fields are big-endian either way.
    std::uint32_t Word(const std::uint8_t* p) const {
        return bigEndian ? BigEndian(p)
                         : std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
    }
};

}  // namespace

bool WriteAheadLog::Replayable(const std::filesystem::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    if (!in) return true;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderSize) return true;

    const std::uint8_t* header = bytes.data();
    const std::uint32_t magic = BigEndian(header);
    const std::uint32_t pageSize = BigEndian(header + 8);
    Checksum sum;
    sum.bigEndian = (magic & 1) != 0;
    // Covers the 24 bytes before the stored sums. The result is kept, because the first frame's
    // checksum continues from it.
    sum.Add(header, 24);
    const bool pageSizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    // A bad header gives no page size to rely on, so the smallest is assumed: below 32 + 24 + 512
    // = 568 bytes no whole frame fits.
    if ((magic & ~1u) != kMagic || !pageSizeOk || sum.s0 != BigEndian(header + 24) || sum.s1 != BigEndian(header + 28)) {
        // Nothing SQLite could replay; harmless only when no frame follows the header.
        return bytes.size() < kHeaderSize + kFrameHeaderSize + 512;
    }

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    auto salted = [&](const std::uint8_t* frame) {
        return BigEndian(frame + 8) == BigEndian(header + 16) && BigEndian(frame + 12) == BigEndian(header + 20);
    };
    std::size_t at = kHeaderSize;
    // Frames SQLite replays: each carries the header's salt and the running checksum.
    for (; at + frameSize <= bytes.size(); at += frameSize) {
        const std::uint8_t* frame = bytes.data() + at;
        sum.Add(frame, 8);
        sum.Add(frame + kFrameHeaderSize, pageSize);
        if (!salted(frame) || BigEndian(frame) == 0 || sum.s0 != BigEndian(frame + 16) ||
            sum.s1 != BigEndian(frame + 20)) {
            break;
        }
    }
    // Past the first bad frame, a commit of this log's generation is a write SQLite would silently drop.
    for (at += frameSize; at + frameSize <= bytes.size(); at += frameSize) {
        const std::uint8_t* frame = bytes.data() + at;
        // A non-zero word at offset 4 marks a commit; the salt test passes over frames left from
        // an earlier generation.
        if (salted(frame) && BigEndian(frame + 4) != 0) return false;
    }
    return true;
}

}  // namespace engine
