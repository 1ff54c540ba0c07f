#include <gtest/gtest.h>

#include <cstring>

#include "player_data/PlayerData.h"

namespace {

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
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PlayerDataJson, FloatsReadBackToTheSameBits) {
    const float samples[] = {2100.0f, 630.5f, 0.1f, 1.0f / 3.0f, 16777217.0f, 1e-7f, 123456.789f, -0.0f};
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
    auto d = PlayerDataFromJson(R"({"hp_Max":100.0,"leve":3,"empirical":2.1e3,"name":"Smilodon","extra":1})");
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->hp_Max, 100.0f);
    EXPECT_EQ(d->leve, 3);
    EXPECT_FLOAT_EQ(d->empirical, 2100.0f);
    EXPECT_EQ(d->name, "Smilodon");
    EXPECT_FLOAT_EQ(d->strength, 10.0f);  // missing: constructor default
}

TEST(PlayerDataJson, TextsThatAreNoRecord) {
    for (const char* text : {"", "not json", "[1,2]", "42", "{\"hp_Max\":"}) {
        EXPECT_FALSE(PlayerDataFromJson(text)) << text;
    }
    auto weird = PlayerDataFromJson(R"({"name":"a\"b","leve":"x"})");
    ASSERT_TRUE(weird);
    EXPECT_EQ(weird->leve, 1);
    EXPECT_EQ(PlayerDataFromJson(PlayerDataToJson(*weird))->name, "a\"b");
}

}  // namespace
