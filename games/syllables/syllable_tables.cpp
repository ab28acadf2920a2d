/*
 * Answers which vowels and pictures go with a consonant, from fixed rules and the shared letter
 * tables. The player looks up a consonant's index and passes it to pictureSet, then builds picture
 * names from the set; vowels are filtered separately, by mode and letter.
 */
#include "games/syllables/syllable_tables.hpp"

#include <algorithm>
#include <array>

#include "shell/constants.hpp"
#include "shell/letter_sounds.hpp"
#include "shell/utf8.hpp"

namespace chitayka::syllables {

namespace {

constexpr int kShortIIndex = 6;  // Й: no pictures

// One exception: in this mode, each of these consonants goes without each of these vowels.
struct LeftOut {
    int mode;
    std::vector<std::string> consonants;  // lower case
    std::vector<std::string> vowels;      // as the vowels table writes them
};

const std::array<LeftOut, 4>& leftOutVowels()
{
    using letter_sounds::kConsonantVowelMode;
    using letter_sounds::kVowelConsonantMode;
    static const std::array<LeftOut, 4> table{{
        {kConsonantVowelMode, {"ж", "х", "ч", "ш", "щ"}, {"Ы", "Э", "Ю", "Я"}},
        {kConsonantVowelMode, {"ц"}, {"Ё", "Э", "Ю", "Я"}},
        {kConsonantVowelMode, {"й"}, {"Ё", "И", "У", "Ы", "Э", "Ю", "Я"}},
        {kVowelConsonantMode, {"б"}, {"Е", "Ё"}},
    }};
    return table;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// The spelling must match exactly, case included, whereas vowelsFor folds case first.
int consonantIndex(std::string_view letter)
{
    const auto& consonants = Constants::consonants;
    auto found = std::find(consonants.begin(), consonants.end(), letter);
    return found == consonants.end() ? -1 : static_cast<int>(found - consonants.begin());
}

// Works on a copy of the vowels table and erases what matching rows name: Й in consonant–vowel
// mode loses seven of ten and keeps А, Е and О.
std::vector<std::string> vowelsFor(int mode, std::string_view consonant)
{
    std::vector<std::string> vowels = Constants::vowels;
    std::string lower = utf8::toLower(consonant);
    for (const LeftOut& row : leftOutVowels())
        if (row.mode == mode && contains(row.consonants, lower))
            std::erase_if(vowels, [&row](const std::string& vowel) { return contains(row.vowels, vowel); });
    return vowels;
}

std::optional<int> pictureSet(int index)
{
    // Index 5 gives set 6 and index 7 gives set 7, so no number is skipped.
    if (index == kShortIIndex) return std::nullopt;
    // Й has no set, so the numbers close up behind it.
    return index < kShortIIndex ? index + 1 : index;
}

std::string pictureName(int set, int slot)
{
    return "ImagesLetter/" + std::to_string(set) + "_" + std::to_string(slot);
}

}  // namespace chitayka::syllables
