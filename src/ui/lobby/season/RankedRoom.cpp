/*
 * Keeps one shared set of ranked room requests, handed out by reference.
 */
#include "ui/lobby/season/RankedRoom.h"

#include "engine/core/AppStatic.h"

namespace SeasonUI {

namespace {
AppStatic<RankedRoomRequests> requests;
}  // namespace

RankedRoomRequests& RankedRoom() {
    return *requests;
}

}  // namespace SeasonUI
