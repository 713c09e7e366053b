/*
 * Checks a front for the JSON library that limits nesting to 256 levels and reports failures
 * either as an exception or, through TryParse, as false with a message. The depth has to be judged
 * from the brackets outside quoted texts.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/JsonText.h"

namespace {

using engine::JsonText;
using engine::JsonTextError;

std::string Nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndDeeperIsRefusedBeforeParsing) {
    EXPECT_NO_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth)));
    std::string objects;
    for (std::size_t i = 0; i < JsonText::kMaxDepth; ++i) objects += R"({"a":)";
    EXPECT_NO_THROW(JsonText::Parse(objects + "1" + std::string(JsonText::kMaxDepth, '}')));

    // One level too many, far too many, and one square bracket around 256 objects, which shows
    // that both kinds add to one depth. The last text is also never closed, yet the depth error
    // must come before any syntax error.
    for (const std::string& text : {Nested(JsonText::kMaxDepth + 1), Nested(100'000), "[" + objects + "1"}) {
        try {
            std::istringstream in(text);
            JsonText::Parse<nlohmann::ordered_json>(in);
            ADD_FAILURE() << "accepted a text of " << text.size() << " characters";
        } catch (const JsonTextError& e) {
            EXPECT_STREQ(e.what(), "JSON nested deeper than 256 levels");
        }
    }
}

TEST(JsonTextTest, BracketsInsideTextsDoNotCountAndBadTextsGiveTheLibrarysMessage) {
    const std::string inText = R"({"s": ")" + Nested(1000) + R"(\"["})";
    // The text holds 2000 brackets, one quote and one more bracket, 2002 characters. The escaped
    // quote must not end the text for the depth count, or the brackets around it would be
    // misjudged.
    EXPECT_EQ(JsonText::Parse(inText)["s"].get<std::string>().size(), 2002u);

    std::string error;
    EXPECT_FALSE(JsonText::TryParse("{ not json", error));
    EXPECT_TRUE(error.starts_with("parse error at line 1")) << error;
    // The library throws another kind of error for a number no double holds.
    EXPECT_FALSE(JsonText::TryParse(R"({"n": 1)" + std::string(400, '0') + "}", error));
    EXPECT_TRUE(error.starts_with("number overflow parsing '1000")) << error;
}

}  // namespace
