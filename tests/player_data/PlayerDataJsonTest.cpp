/*
 * Pins down the stored text of the player record by writing it with PlayerDataToJson and reading
 * it back with PlayerDataFromJson. Text that is no JSON object yields no record at all, while a
 * single bad member is clamped or defaulted and the others survive. Finite floats must come back
 * bit for bit, and non-finite ones are replaced so that the text still parses.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/JsonRead.h"
#include "player_data/PlayerData.h"
#include "tests/support/LogCapture.h"

namespace {

// Compared as one string, so key spelling, order and number form are all fixed. A renamed key
// would count as missing in records already stored, and its value would fall back to the default.
TEST(PlayerDataJson, DefaultsHaveTheStoredShape) {
    EXPECT_EQ(
        PlayerDataToJson(PlayerData{}),
        "{\"hp_Max\":100,\"stamina_Max\":100,\"vp_Max\":100,\"thirsty_Max\":100,\"adventurePoints\":0,"
        "\"leve\":1,\"empirical\":0,\"name\":\"\",\"characterID\":0,\"pattern\":0,\"shriek\":0,"
        "\"strengthUI_Max\":8,\"attackUI_Max\":8,\"staminaPowerUI_Max\":8,\"strengthUI\":0,\"attackUI\":0,"
        "\"staminaUI\":0,\"strength\":10,\"attack\":10,\"staminaPower\":100,\"volume\":1,\"sfx\":1,"
        "\"score\":0,\"best\":0,\"totalVictories\":0}");
}

bool SameBits(float a, float b) {
    // Compares bytes because == calls 0.0f and -0.0f equal and would hide a lost sign.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PlayerDataJson, FloatsReadBackToTheSameBits) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is already 16777216 here.
    // The last samples are the extremes: the largest magnitudes and the smallest subnormal.
    const float samples[] = {2100.0f,     630.5f, 0.1f,    1.0f / 3.0f, 16777217.0f, 1e-7f,
                             123456.789f, -0.0f,  FLT_MAX, -FLT_MAX,    FLT_TRUE_MIN};
    for (float f : samples) {
        PlayerData d;
        d.empirical = f;
        d.adventurePoints = f;
        auto back = PlayerDataFromJson(PlayerDataToJson(d));
        ASSERT_TRUE(back);
        EXPECT_TRUE(SameBits(back->empirical, f)) << f;
        EXPECT_TRUE(SameBits(back->adventurePoints, f)) << f;
    }
}

TEST(PlayerDataJson, ReaderAcceptsWholeAndFractionalFormsAndKeepsDefaults) {
    // Integer members may be written for floats and the other way round in form: 100.0 and 2.1e3
    // are read as 100 and 2100, and the unknown "extra" is skipped.
    auto d = PlayerDataFromJson(R"({"hp_Max":100.0,"leve":3,"empirical":2.1e3,"name":"Smilodon","extra":1})");
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->hp_Max, 100.0f);
    EXPECT_EQ(d->leve, 3);
    EXPECT_FLOAT_EQ(d->empirical, 2100.0f);
    EXPECT_EQ(d->name, "Smilodon");
    EXPECT_FLOAT_EQ(d->strength, 10.0f);  // missing: constructor default
}

TEST(PlayerDataJson, TextsThatAreNoRecord) {
    // "[1,2]" and "42" are valid JSON but not objects; the others do not parse.
    for (const char* text : {"", "not json", "[1,2]", "42", "{\"hp_Max\":"}) {
        EXPECT_FALSE(PlayerDataFromJson(text)) << text;
    }
    // A member of the wrong type does not spoil the record: leve keeps its default 1 and the name
    // is still read.
    auto weird = PlayerDataFromJson(R"({"name":"a\"b","leve":"x"})");
    ASSERT_TRUE(weird);
    EXPECT_EQ(weird->leve, 1);
    EXPECT_EQ(PlayerDataFromJson(PlayerDataToJson(*weird))->name, "a\"b");
}

// A member that does not fit its type is brought into range on its own; the
// rest of the record stays as stored.
TEST(PlayerDataJson, OutOfRangeMembersAreClampedOneByOne) {
    testsupport::LogCapture log;
    // 1e39 fits a double but exceeds FLT_MAX, about 3.4e38. 18446744073709551615 is 2^64 - 1, too
    // large even for a signed 64-bit integer, so clamping must not go through a wrapping
    // conversion.
    auto d = PlayerDataFromJson(
        R"({"adventurePoints":1e39,"empirical":-1e39,"hp_Max":1e300,"leve":9999999999,"characterID":1e20,)"
        R"("pattern":-1e20,"shriek":18446744073709551615,"strength":12.5,"name":"kept"})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->adventurePoints, FLT_MAX);
    EXPECT_EQ(d->empirical, -FLT_MAX);
    EXPECT_EQ(d->hp_Max, FLT_MAX);
    EXPECT_EQ(d->leve, INT32_MAX);
    EXPECT_EQ(d->characterID, INT32_MAX);
    EXPECT_EQ(d->pattern, INT32_MIN);
    EXPECT_EQ(d->shriek, INT32_MAX);
    EXPECT_EQ(d->strength, 12.5f);
    EXPECT_EQ(d->name, "kept");
    for (const char* member :
         {"adventurePoints", "empirical", "hp_Max", "leve", "characterID", "pattern", "shriek"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("\"") + member + "\"")) << member;
    }
    // A member within range must not be reported.
    EXPECT_FALSE(log.Contains("\"strength\""));
}

// Whatever the record holds at run time, the stored text stays JSON.
TEST(PlayerDataJson, NonFiniteValuesAreNeverWritten) {
    PlayerData d;
    d.adventurePoints = std::numeric_limits<float>::infinity();
    d.score = -std::numeric_limits<float>::infinity();
    d.empirical = std::numeric_limits<float>::quiet_NaN();
    d.hp_Max = std::numeric_limits<float>::quiet_NaN();
    std::string text = PlayerDataToJson(d);
    std::string error;
    // JSON has no literal for infinity or NaN, so parsing the raw text comes before looking at the
    // values.
    ASSERT_TRUE(engine::ReadJson(text, error)) << text;
    auto back = PlayerDataFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->adventurePoints, FLT_MAX);
    EXPECT_EQ(back->score, -FLT_MAX);
    EXPECT_EQ(back->empirical, 0.0f);  // no nearest value: the default
    EXPECT_EQ(back->hp_Max, 100.0f);
}

}  // namespace
