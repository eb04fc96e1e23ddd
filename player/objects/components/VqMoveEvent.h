// VqMoveEvent: the trigger a move component's "Event" text names. It is either one
// whole word ("kEventCollision", "kEventStart") or a type, a control's "Name" and a
// third field joined by '-'; with only two fields the second one serves as the third.
#pragma once

#include <string>

struct VqMoveEvent {
    std::string type;
    std::string name;
    std::string third;

    static VqMoveEvent parse(const std::string& text);

    // "kButton" and "kSwitch": the press comes with action 11 when the third field is
    // exactly "0", else with action 12; the release with the other one.
    bool isButton() const { return type == "kButton" || type == "kSwitch"; }
    bool pressesOnSwitchOn() const { return third == "0"; }
    // "kSwipe": the swipe action (13 to 16) of the third field's first character '0'
    // to '3'; 0 for anything else, an empty field included.
    int swipeAction() const;
    bool isCollision() const { return type == "kEventCollision"; }
    bool isStart() const { return type == "kEventStart"; }
};
