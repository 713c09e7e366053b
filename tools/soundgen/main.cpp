// Writes the game's generated sounds as WAV files: sound_generator <Resources folder> <resource path>...
// Each file is written beside its place and renamed into it, so a reader never sees half a file.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Sounds.h"
#include "Synth.h"

namespace {

// Writes the low `bytes` bytes of `value`, least significant first as WAV needs, whatever the
// host's byte order: 236 in four bytes becomes EC 00 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
    std::filesystem::create_directories(file.parent_path());
    // The process id keeps two runs from sharing a temporary, and the same folder keeps the rename
    // within one file system.
    const std::filesystem::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary);
        const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first eight bytes: 100 samples make 200 bytes of data
        // and 236 here.
        Put(out, 36 + data, 4);
        out.write("WAVEfmt ", 8);
        Put(out, 16, 4);
        Put(out, 1, 2);  // PCM
        Put(out, 1, 2);  // mono
        Put(out, soundgen::Rate, 4);
        Put(out, soundgen::Rate * 2, 4);
        Put(out, 2, 2);
        Put(out, 16, 2);
        out.write("data", 4);
        Put(out, data, 4);
        for (std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
        if (!out) return false;
    }
    // The stream's scope has ended, so the file is flushed and closed before it takes its final
    // name.
    std::filesystem::rename(temporary, file);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <Resources folder> <resource path>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::vector<std::int16_t> samples = soundgen::Make(argv[i]);
        // An empty result means an unknown name and ends the run; sounds written for earlier
        // arguments stay.
        if (samples.empty()) {
            std::fprintf(stderr, "sound_generator: no recipe for \"%s\"\n", argv[i]);
            return 1;
        }
        if (!WriteWav(root / (std::string(argv[i]) + ".wav"), samples)) {
            std::fprintf(stderr, "sound_generator: cannot write \"%s\"\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
