/*
 * Checks the tables behind the syllable game without opening its screen: which vowels a consonant
 * takes in each mode, and which picture set it owns. The vowel lists are compared in order as well
 * as content. The picture sets are followed through to the packaged files, so a wrong number and a
 * missing picture both fail.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/syllables/syllable_tables.hpp"
#include "platform/headless/headless_backend.hpp"
#include "shell/constants.hpp"

namespace chitayka {
namespace {

using Vowels = std::vector<std::string>;
const Vowels kAllVowels{"А", "Е", "Ё", "И", "О", "У", "Ы", "Э", "Ю", "Я"};

TEST(SyllableTables, AFewConsonantsLeaveVowelsOutInOneModeOnly)
{
    struct Case {
        int mode;
        const char* consonant;
        Vowels vowels;
    };
    // Each exception is paired with the other mode: Ж has six vowels in mode 2 and all ten in mode
    // 1, while Б is the reverse, with eight in mode 1. Mode 0 shows that a mode with no exceptions
    // gets the full list.
    const Case cases[] = {
        {2, "Ж", {"А", "Е", "Ё", "И", "О", "У"}},  {2, "Х", {"А", "Е", "Ё", "И", "О", "У"}},
        {2, "Ч", {"А", "Е", "Ё", "И", "О", "У"}},  {2, "Ш", {"А", "Е", "Ё", "И", "О", "У"}},
        {2, "Щ", {"А", "Е", "Ё", "И", "О", "У"}},  {2, "Ц", {"А", "Е", "И", "О", "У", "Ы"}},
        {2, "Й", {"А", "Е", "О"}},                 {1, "Б", {"А", "И", "О", "У", "Ы", "Э", "Ю", "Я"}},
        {2, "Б", kAllVowels},                      {1, "Ж", kAllVowels},
        {1, "Й", kAllVowels},                      {1, "Ц", kAllVowels},
        {2, "К", kAllVowels},                      {0, "Ж", kAllVowels},
    };
    for (const Case& c : cases)
        EXPECT_EQ(syllables::vowelsFor(c.mode, c.consonant), c.vowels) << c.consonant << " in mode " << c.mode;
}

// Sets 1 to 20 go to the consonants in order, Й left out, each with three pictures.
TEST(SyllableTables, EveryConsonantButShortIHasAPictureSetOfItsOwn)
{
    HeadlessBackend data(CHITAYKA_DATA_DIR);
    std::vector<int> sets;
    for (size_t index = 0; index < Constants::consonants.size(); ++index) {
        std::optional<int> set = syllables::pictureSet(static_cast<int>(index));
        if (Constants::consonants[index] == "Й") {
            // No value at all, which is different from set 0 for an unknown consonant below.
            EXPECT_FALSE(set);
            continue;
        }
        // Stops the test here, because the next line reads the value.
        ASSERT_TRUE(set) << Constants::consonants[index];
        sets.push_back(*set);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_TRUE(data.hasPackagedFile(syllables::pictureName(*set, slot) + ".png"))
                << Constants::consonants[index] << ": " << syllables::pictureName(*set, slot);
    }
    std::vector<int> oneToTwenty;
    for (int n = 1; n <= 20; ++n) oneToTwenty.push_back(n);
    // Й takes no number, so those after it move down by one: З at index 5 has set 6, and К at
    // index 7 has set 7.
    EXPECT_EQ(sets, oneToTwenty);
    EXPECT_EQ(syllables::pictureSet(syllables::consonantIndex("abcd")), 0);
}

}  // namespace
}  // namespace chitayka
