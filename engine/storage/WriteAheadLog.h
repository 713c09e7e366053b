#pragma once

#include <filesystem>

namespace engine {

// Reads a SQLite write-ahead log the way SQLite replays it, to tell a log that lost committed writes from one
// that merely ends in a transaction the process was killed in. SQLite itself drops such a log without a word.
class WriteAheadLog {
public:
    // False when the log holds a committed transaction that SQLite would not replay: its header is damaged,
    // or a frame before a later commit fails its checksum. An absent or empty log is replayable.
    static bool Replayable(const std::filesystem::path& wal);
};

}  // namespace engine
