// The game catalogue: one row per screen, read by the setup, the menu, the end
// panel, the information panel and the tests. A new screen is one row here, plus
// its own folder and layout (docs/adding-a-screen.md).
#include <optional>
#include <span>
#include <string_view>

#include "games/pictures/register_pictures.hpp"
#include "games/syllables/register_syllables.hpp"
#include "games/taxi/register_taxi.hpp"
#include "games/wordgames/register_wordgames.hpp"
#include "menu/register_menu.hpp"
#include "parents/register_parents.hpp"
#include "parents/voice/register_parent_voice.hpp"
#include "shell/game_catalogue.hpp"

namespace chitayka {

namespace {

// In the screen list's order, which the end panel's titles follow. The cards are
// written for a parent: what each game trains. The blanks around the phrases and
// the double blank in the find-word text are meant: the panel shows them as they are.
constexpr CatalogueEntry kCatalogue[] = {
    {
        .screen = "Menu",
        .title = "Меню",
        .menuTrigger = MenuTrigger::none(),
        .farewell = nullptr,
        .card = std::nullopt,
        .registerClasses = registerMenuClasses,
    },
    {
        .screen = "Letters",
        .title = "Слоги",
        .menuTrigger = MenuTrigger::wagon("letters"),
        .farewell = "slogi",
        .card = GameCard{
            .place = 0,
            .header = "Узнавайка",
            .highlightLabels = "Слух:/Зрение:/Мышление:",
            .highlightPhrases = " аудиовосприятие / зрительная память / синтез информации ",
            .fullInfo = "Ваш ребенок слушает и читает открытые и закрытые слоги, но звук можно отключить. Смена "
                        "слогов переводится и в ручной режим. Красный фон - гласные, синий - согласные.",
        },
        .registerClasses = registerSyllablesClasses,
    },
    {
        .screen = "FindWord",
        .title = "Слова",
        .menuTrigger = MenuTrigger::wagon("words"),
        .farewell = "slova",
        .card = GameCard{
            .place = 1,
            .header = "Составляйка",
            .highlightLabels = "Лексика:/Фонетика:/Орфография:",
            .highlightPhrases = " словарный запас / деление на слоги / нормы правописания ",
            .fullInfo = "Ваш ребенок составляет 3 слова из предложенных  слогов в первом уровне. Второй уровень "
                        "сложнее - здесь предлагается собрать 6 слов.",
        },
        .registerClasses = registerWordGameClasses,
    },
    {
        .screen = "ExcessWord",
        .title = "Лишнее слово",
        .menuTrigger = MenuTrigger::wagon("excessWord"),
        .farewell = "liwnee_slovo",
        .card = GameCard{
            .place = 2,
            .header = "Убирайка",
            .highlightLabels = "Смекалка:/Логика:/Кругозор:",
            .highlightPhrases = " образное мышление / сознательный выбор / расширение понятий ",
            .fullInfo = "Ребенок нашёл лишнее слово? Значит, понимает прочитанное. Новые слова для расширения "
                        "кругозора и конечно, тут поможет мама! Развиваем логику!",
        },
        .registerClasses = registerPicturesClasses,
    },
    {
        .screen = "MakeWord",
        .title = "Буквы",
        .menuTrigger = MenuTrigger::wagon("makeWord"),
        .farewell = nullptr,
        .card = GameCard{
            .place = 3,
            .header = "Собирайка игра",
            .highlightLabels = "Весело:/Ярко:/Забавно:",
            .highlightPhrases = " буквы рассыпались! / смотрю на картинку! / собираю слово! ",
            .fullInfo = "Из букв ребенок собирает слово по картинке. Для проверки надо нажать кнопку с галочкой. "
                        "При неверном ответе - ошибки будут выделены красным.",
        },
        .registerClasses = registerWordGameClasses,
    },
    {
        .screen = "FindImage",
        .title = "Солнышко",
        .menuTrigger = MenuTrigger::sun(),
        .farewell = nullptr,
        .card = GameCard{
            .place = 5,
            .header = "Солнышко игра",
            .highlightLabels = "Весело:/Ярко:/Забавно:",
            .highlightPhrases = " смешные картинки! / яркие буквы! / ищем нужную! ",
            .fullInfo = "Ребенок проверяет свои знания. Из предложенных картинок надо выбрать картинку с "
                        "соответствующей надписью.",
        },
        .registerClasses = registerPicturesClasses,
    },
    {
        .screen = "Taxi",
        .title = "Такси",
        .menuTrigger = MenuTrigger::wagon("taxi"),
        .farewell = "taksi",
        .card = GameCard{
            .place = 4,
            .header = "Догоняйка",
            .highlightLabels = "Скорость:/Понимание:/Память:",
            .highlightPhrases = " беглость чтения / осмысленное чтение / увеличение объёма ",
            .fullInfo = "5 уровней сложности! Малыш должен успеть прочитать и запомнить как можно больше слов на "
                        "каждом уровне и затем его ждет проверка!",
        },
        .registerClasses = registerTaxiClasses,
    },
    {
        .screen = "Parents",
        .title = "Для родителей",
        .menuTrigger = MenuTrigger::button("parentsButton"),
        .farewell = nullptr,
        .card = std::nullopt,
        .registerClasses = registerParentsClasses,
    },
    {
        .screen = "ParentVoice",
        .title = "Мой голос",
        .menuTrigger = MenuTrigger::none(),
        .farewell = nullptr,
        .card = std::nullopt,
        .registerClasses = registerParentVoiceClasses,
    },
};

// A slip in a row shows when the game is built, not on a child's tablet.
constexpr bool namesAreUnique()
{
    // Starting b at a + 1 visits each pair of rows once and keeps a row from being held against
    // itself, which would match. Nine rows make 36 pairs.
    for (size_t a = 0; a < std::size(kCatalogue); ++a)
        for (size_t b = a + 1; b < std::size(kCatalogue); ++b) {
            // The string_view on the left makes this a comparison of characters. The name is what
            // tells screens apart when a run is asked to start on one.
            if (std::string_view(kCatalogue[a].screen) == kCatalogue[b].screen) return false;
            const char* fieldA = kCatalogue[a].menuTrigger.wagonField;
            const char* fieldB = kCatalogue[b].menuTrigger.wagonField;
            // Both fields are tested first because a string_view can't be built from a null
            // pointer. Rows without a wagon, such as Menu and Parents, hold null here and so don't
            // count as sharing a field. Two rows that both said wagon("taxi") would end the check
            // with false.
            if (fieldA && fieldB && std::string_view(fieldA) == fieldB) return false;
        }
    return true;
}

constexpr bool atMostOneSun()
{
    int suns = 0;
    // Each comparison is a bool that adds 0 or 1. FindImage alone asks for the sun, so the sum is
    // 1; a table without a sun would pass as well, while a second MenuTrigger::sun() would give 2
    // and fail.
    for (const CatalogueEntry& entry : kCatalogue) suns += entry.menuTrigger.kind == MenuTrigger::Kind::Sun;
    return suns <= 1;
}

// Each wagon has its field, and only a wagon has one; a button of the menu likewise.
constexpr bool wagonsHaveFields()
{
    for (const CatalogueEntry& entry : kCatalogue) {
        // The two tests are joined by != and so must agree: a wagon without a field fails, and so
        // does a field on a trigger that is no wagon. Taxi gives true and true, FindImage false
        // and false, and both pass.
        if ((entry.menuTrigger.kind == MenuTrigger::Kind::Wagon) != (entry.menuTrigger.wagonField != nullptr))
            return false;
        if ((entry.menuTrigger.kind == MenuTrigger::Kind::Button) != (entry.menuTrigger.buttonField != nullptr))
            return false;
    }
    return true;
}

// The cards' places run 0, 1, 2 ... with none missing and none twice.
constexpr bool cardPlacesRunFromZero()
{
    int cards = 0;
    // Rows without a card (Menu, Parents, ParentVoice) add nothing, so the table as it stands
    // counts 6 cards, and the places to fill are 0 to 5.
    for (const CatalogueEntry& entry : kCatalogue) cards += entry.card.has_value();
    // Looking below the card count is enough: if each of the 6 places has one holder, all 6 cards
    // are used up and none can lie outside the range. Were Taxi moved from 4 to 6, place 4 would
    // have no holder and the check would fail there.
    for (int place = 0; place < cards; ++place) {
        int holders = 0;
        // The card is tested first because place may be read only when the row has one. Places
        // needn't follow the order of the rows: FindImage stands before Taxi, yet holds place 5 to
        // Taxi's 4.
        for (const CatalogueEntry& entry : kCatalogue) holders += entry.card && entry.card->place == place;
        if (holders != 1) return false;
    }
    return true;
}

// These are evaluated by the compiler, so the table and the four functions must stay constexpr.
// Nothing is checked again when the game runs.
static_assert(namesAreUnique(), "two rows share a screen name or a wagon field");
static_assert(atMostOneSun(), "the menu has one sun");
static_assert(wagonsHaveFields(), "a wagon needs its field of the menu, and only a wagon has one");
static_assert(cardPlacesRunFromZero(), "the information cards' places must run 0, 1, 2 ... each once");

}  // namespace

// The span refers to the static array itself, so it stays valid for the whole run. Its order is
// the table's: firstScreenOf takes the front row as the default start, and registerGameClasses
// walks the rows in turn, calling a function shared by two rows, as FindWord and MakeWord do, just
// once.
std::span<const CatalogueEntry> gameCatalogue() { return kCatalogue; }

}  // namespace chitayka
