/*
 * Holds the status texts that the panel passes to say(), where each replaces the one before. All
 * are fixed but guided(), which builds its line from the label of the recording.
 */
#pragma once

#include <string>

// What the «Мой голос» panel says to the parent, in one place.
namespace chitayka::voice_lines {

inline const std::string kChoose = "Выберите запись, послушайте образец и запишите свой голос";
inline const std::string kHold = "Нажмите «Запись» и держите, пока говорите";
inline const std::string kAsking = "Разрешите доступ к микрофону";
// For a button let go before the microphone's answer came; kAsking is for one still held.
inline const std::string kAskedFirst = "Когда разрешите доступ к микрофону, снова нажмите «Запись» и держите";
inline const std::string kSpeak = "Говорите…";
// Also stands for any failing state other than a refusal or a loss.
inline const std::string kNoDevice = "Микрофон не найден. Игра идёт дальше с обычным голосом";
inline const std::string kRefused = "Нет доступа к микрофону. Разрешите его в настройках браузера или устройства";
inline const std::string kLost = "Микрофон отключился. Запись не сохранена";
inline const std::string kSilent = "Голоса не слышно. Запишите ещё раз";
inline const std::string kTooShort = "Слишком коротко. Запишите ещё раз";
inline const std::string kListen = "Послушайте. Оставить или записать ещё раз?";
inline const std::string kKept = "Запись сохранена";
// Shown if storing failed under even one name; the take stays, so keep can be pressed again.
inline const std::string kNotKept = "Не удалось сохранить запись. Попробуйте ещё раз";
inline const std::string kDeleted = "Запись удалена";
inline const std::string kRowDone = "Ряд записан!";
// For "БА" the line begins "Подряд: БА."
inline std::string guided(const std::string& label) { return "Подряд: " + label + ". Послушайте образец и повторите"; }

}  // namespace chitayka::voice_lines
