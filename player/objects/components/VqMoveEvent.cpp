/*
 * Splits an event text into type, name and third field, and maps a swipe's third field to a game
 * action.
 */
#include "objects/components/VqMoveEvent.h"

#include "services/VqPInputController.h"

namespace {

// The field that starts at `start`, up to the next '-' or the end.
std::string fieldAt(const std::string& text, std::size_t start)
{
    const std::size_t end = text.find('-', start);
    // With no further '-', the substring runs to the end of the text.
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

VqMoveEvent VqMoveEvent::parse(const std::string& text)
{
    VqMoveEvent event;
    event.type = fieldAt(text, 0);
    const std::size_t first = text.find('-');
    if (first == std::string::npos) {
        return event;
    }
    event.name = fieldAt(text, first + 1);
    const std::size_t second = text.find('-', first + 1);
    // "kButton-Jump-0" gives a third field of "0", and "kButton-Jump" gives "Jump". Text after a
    // third '-' is dropped.
    event.third = second == std::string::npos ? event.name : fieldAt(text, second + 1);
    return event;
}

int VqMoveEvent::swipeAction() const
{
    if (type != "kSwipe" || third.empty() || third[0] < '0' || third[0] > '3') {
        return 0;
    }
    // For example, "2x" gives kVqActionSwipeFirst + 2; only the first character counts.
    return kVqActionSwipeFirst + (third[0] - '0');
}
