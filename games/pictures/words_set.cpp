/*
 * Checks the four groups in order, word1 to word4, and reports only the first misfit found.
 */
#include "games/pictures/words_set.hpp"

#include <utility>

#include "shell/word_fit.hpp"

namespace chitayka {

std::optional<Misfit> misfitOfSet(const WordsSet& set, size_t wordButtons)
{
    const std::pair<const char*, const std::vector<std::string>*> groups[] = {
        {"word1", &set.word1}, {"word2", &set.word2}, {"word3", &set.word3}, {"word4", &set.word4}};
    for (const auto& [field, words] : groups) {
        // The count comes first: with 4 buttons, a group of 3 or 5 words is refused before its
        // words are looked at.
        if (words->size() != wordButtons)
            return Misfit{field, std::to_string(words->size()) + " words, not one for each of the " +
                                     std::to_string(wordButtons) + " buttons"};
        for (size_t i = 0; i < words->size(); ++i) {
            const std::string& word = (*words)[i];
            // Counted from 1 for the reader: index 0 is reported as "word 1".
            std::string which = "word " + std::to_string(i + 1) + " ";
            if (std::optional<std::string> problem = word_fit::problemOf(word, kMaxOddWordLetters))
                return Misfit{field, which + "is " + *problem};
            if (word.find(':') != std::string::npos) return Misfit{field, which + "holds a \":\""};
        }
    }
    return std::nullopt;
}

}  // namespace chitayka
