// VqLog: the player's one diagnostic log. Each call formats printf-style into a fixed
// 256-byte buffer (at most 254 characters; longer text is cut) and writes it as one
// line to standard error. No levels, no file, no state: callable from any thread.
//
// The format must be a literal: log a computed text as VqLog("%s", text), never as the
// format, or a '%' inside it would be read as a conversion.
#pragma once

void VqLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same log under the name the keyboard and gamepad glue uses.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The line length a log call keeps; longer text is cut.
constexpr int kVqLogMaxCharacters = 254;
