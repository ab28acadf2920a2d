#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/random.hpp"
#include "platform/services/resources.hpp"

namespace chitayka {

// The built-in vocabulary of the games, the one list shuffle and the joining of
// spoken sounds. Class-wide only. The tables are filled before main() and never
// change; a game that needs another order copies a table and shuffles the copy.
class Constants {
public:
    Constants() = delete;

    static const std::vector<std::string> consonants;  // 21 capitals, in the syllables game's order
    static const std::vector<std::string> vowels;      // 10 capitals

    // The taxi game's levels, from short words to long ones; duplicates are meant.
    static const std::vector<std::string> wordFirst;   // 54
    static const std::vector<std::string> wordSecond;  // 37
    static const std::vector<std::string> wordThird;   // 25
    static const std::vector<std::string> wordFourth;  // 25
    static const std::vector<std::string> wordFifth;   // 25

    // The find-word game's words, 4 or 5 letters each; duplicates are meant.
    static const std::vector<std::string> wordsFinder;  // 204

    // Makes the shuffles draw from `random` (the engine's generator, which a run
    // may seed) until `releaseRandom` is called for it or another one is used.
    static void useRandom(Random& random);
    // Called when `random` is about to go; the shuffles fall back on a clock-seeded generator.
    static void releaseRandom(const Random& random);

    // Fisher–Yates from the back: for n = size down to 2, swap element n−1 with a
    // uniformly drawn k in [0, n). Lists of 0 or 1 elements stay as they are.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        Random& rng = generator();
        for (size_t n = list.size(); n > 1; --n) {
            auto k = static_cast<size_t>(rng.range(0, static_cast<int>(n)));
            using std::swap;
            swap(list[k], list[n - 1]);
        }
    }

    // The present clips' samples end to end, as one clip named "Combine"; none
    // when there is nothing to join. Missing entries are skipped.
    static SoundClip Combine(const std::vector<SoundClip>& clips);

private:
    static Random& generator();
};

}  // namespace chitayka
