// A bounded stand-in for libFuzzer's driver, so the harnesses build and run with g++ too: every seed once,
// then random mutations of the seeds until the run count or the time is used up. A fault shows as a crash,
// an abort from a harness's own check, or a sanitizer report; the input that caused it is saved first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the harness this driver is linked with. Its return value is ignored: a harness
// reports a fault by ending the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

// Folders are read one level deep. The files of a place are sorted because directory order is
// unspecified, and the random picks go by a seed's position. A file that cannot be opened counts
// as an empty seed.
std::vector<Input> ReadSeeds(const std::vector<std::filesystem::path>& places) {
    std::vector<Input> seeds;
    for (const auto& place : places) {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(place)) {
            for (const auto& entry : std::filesystem::directory_iterator(place)) files.push_back(entry.path());
        } else {
            files.push_back(place);
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // Mutate needs at least one seed to start from, so without any the run begins with an empty
    // input.
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

// Byte flips, insertions, deletions, repeats of a run (deep nesting, long numbers) and splices of two seeds.
Input Mutate(const std::vector<Input>& seeds, std::mt19937_64& random) {
    // Gives a number from 0 to n - 1, and 0 for n = 0 to avoid a division by zero. That 0 is no
    // valid index into an empty input, so the cases that read or change a byte check for emptiness
    // first.
    auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
    Input input = seeds[pick(seeds.size())];
    static constexpr char interesting[] = "{}[]\":,.-+eE0123456789 \\/tnfNaI;@?#";
    // One to eight edits are stacked on one seed; the count is drawn once, before the loop.
    for (int edits = 1 + static_cast<int>(pick(8)); edits > 0; --edits) {
        switch (pick(6)) {
            case 0:
                if (!input.empty()) input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
                break;
            case 1:
                // The position may equal the size, which appends. The minus 1 keeps the string's
                // closing zero out of the choice.
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)),
                             static_cast<std::uint8_t>(interesting[pick(sizeof interesting - 1)]));
                break;
            case 2:
                if (!input.empty()) input.erase(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size())));
                break;
            case 3: {
                if (input.empty()) break;
                // The run is at most 8 bytes and stays inside the input: with 10 bytes and at = 7,
                // the length is 1 to 3.
                const std::size_t at = pick(input.size()), length = 1 + pick(std::min<std::size_t>(8, input.size() - at));
                // A copy is needed, because inserting moves the bytes and a vector may not insert
                // a range of itself.
                const Input run(input.begin() + static_cast<std::ptrdiff_t>(at),
                                input.begin() + static_cast<std::ptrdiff_t>(at + length));
                // Half of the time up to 16 copies, otherwise up to 2000. The size is tested
                // before each insertion, so this loop can pass the million by at most 7 bytes.
                const std::size_t times = 1 + pick(pick(2) ? 16 : 2000);
                for (std::size_t i = 0; i < times && input.size() < 1'000'000; ++i) {
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                }
                break;
            }
            case 4: {
                const Input& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                // Keeps a random head of the input and appends a tail of the other seed: "abcd"
                // cut to 2 and "wxyz" taken from 3 give "abz".
                const std::size_t from = pick(other.size());
                input.resize(pick(input.size() + 1));
                input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
            default:
                if (!input.empty()) input[pick(input.size())] = static_cast<std::uint8_t>(random());
                break;
        }
    }
    return input;
}

// Kept where the run started, so a crash can be replayed: `fuzz_x crash-input`.
void Remember(const Input& input) {
    // Must be called before the harness runs. The stream closes on return, so the bytes have left
    // the process before the harness can crash it.
    std::ofstream out("crash-input", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

}  // namespace

// Arguments without a known prefix are seed files or folders. Every seed runs whatever the limits
// are, and seeds count towards --runs; with --runs=1 and crash-input as the only place, just that
// input is replayed.
int main(int argc, char** argv) {
    long long runs = 10'000;
    double seconds = 10;
    std::uint64_t seed = 1;
    std::vector<std::filesystem::path> places;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0) {
            // 7 is the length of "--runs=". Text that is no number reads as 0, and then only the
            // seeds run.
            runs = std::atoll(arg.c_str() + 7);
        } else if (arg.rfind("--seconds=", 0) == 0) {
            seconds = std::atof(arg.c_str() + 10);
        } else if (arg.rfind("--seed=", 0) == 0) {
            seed = std::strtoull(arg.c_str() + 7, nullptr, 10);
        } else {
            places.emplace_back(arg);
        }
    }
    const std::vector<Input> seeds = ReadSeeds(places);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    long long done = 0;
    for (const Input& input : seeds) {
        Remember(input);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    std::mt19937_64 random(seed);
    // The limits are tested between inputs, so one slow input can overrun the time. The generator
    // starts from --seed, so the same build and seeds repeat the same mutations.
    while (done < runs && elapsed() < seconds) {
        const Input input = Mutate(seeds, random);
        Remember(input);
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++done;
    }
    // Reached only when no input ended the process; after a fault the file stays behind.
    std::filesystem::remove("crash-input");
    std::printf("%s: %lld inputs in %.1f s, no fault\n", argv[0], done, elapsed());
    return 0;
}
