// Saved records from any text: the reader either refuses the text with a clear error or reads a record that
// is written back in a form it reads again as the same record.
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonText.h"
#include "engine/storage/JsonRecord.h"

namespace fuzz {

enum class Kind { None = 0, Some = 1, Many = 7 };

struct Row {
    int id = 0;
    std::string name;
    bool operator==(const Row&) const = default;
};
SR_JSON_RECORD(Row, id, name)

struct Record {
    int level = 0;
    long long gold = 0;
    unsigned short small = 0;
    float ratio = 0;
    double weight = 0;
    bool flag = false;
    Kind kind = Kind::None;
    std::vector<int> owned;
    std::vector<std::vector<std::uint8_t>> grid;
    std::map<int, int> counts;
    std::map<long long, std::vector<Row>> rowsByDay;
    std::vector<Row> rows;
    engine::DateTime when{};
    engine::DateTime::Duration span{};
    std::chrono::milliseconds shortSpan{};
    std::chrono::days days{};
    bool operator==(const Record&) const = default;
};
SR_JSON_RECORD(Record, level, gold, small, ratio, weight, flag, kind, owned, grid, counts, rowsByDay, rows, when, span,
               shortSpan, days)

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::Record record;
    try {
        record = engine::JsonText::Parse<nlohmann::ordered_json>(text).get<fuzz::Record>();
    } catch (const engine::JsonTextError&) {
        return 0;
    } catch (const engine::JsonFieldError&) {
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;  // a value of another type, named by the library
    }
    // NaN is no JSON number: a record holding one is written as null and is not expected back.
    if (record.ratio != record.ratio || record.weight != record.weight) return 0;
    const std::string written = nlohmann::ordered_json(record).dump();
    try {
        if (engine::JsonText::Parse<nlohmann::ordered_json>(written).get<fuzz::Record>() != record) std::abort();
    } catch (const std::exception&) {
        std::abort();  // written in a form the reader refuses
    }
    return 0;
}
