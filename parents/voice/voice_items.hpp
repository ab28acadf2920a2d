#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chitayka {

// What a parent can record for one letter of the «Мой голос» board, each under
// the packaged recordings' names that the games play.
struct VoiceItem {
    std::string label;               // what the panel shows: "Б", "БА", "А…" (the slow vowel)
    std::vector<std::string> names;  // every packaged name it is heard as; the first is played as the sample
};

// A consonant: its own sound (which closed syllables such as «аб» are joined
// from), then its open syllables with each vowel, and for Й, whose closed
// syllables have recordings of their own, those too. A vowel: its own sound and
// its slow vowel. Syllables the game never says are left to the caller, which
// knows what is packaged.
std::vector<VoiceItem> voiceItemsOf(std::string_view letter);

// True for a letter of the vowels table.
bool isVowelLetter(std::string_view letter);

}  // namespace chitayka
