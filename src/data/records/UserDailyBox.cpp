/*
 * Keeps the daily boxes as a list of kinds plus a count of opened ones, which doubles as the index
 * of the next box to open. UpdateDailiBox reads the event from the first byte and passes the rest
 * to Check, AddBox or OpenBox. Opened boxes stay in the list, so they fill places until Check
 * clears it.
 */
#include "data/records/UserDailyBox.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"

namespace {

struct Rules {
    int32_t boxCount = 5;
    std::function<bool(const UserDailyBox&)> isSameDay;
};

AppStatic<Rules> rules;

}  // namespace

int32_t UserDailyBox::nDailiBox() {
    return rules->boxCount;
}

void UserDailyBox::SetDailiBoxCount(int32_t count) {
    rules->boxCount = count;
}

bool UserDailyBox::isSameDayHandler(const UserDailyBox& record) {
    return rules->isSameDay ? rules->isSameDay(record) : record.dT.Date() == DateTime::Now().Date();
}

void UserDailyBox::SetSameDayHandler(std::function<bool(const UserDailyBox&)> handler) {
    rules->isSameDay = std::move(handler);
}

std::string UserDailyBox::Check(ByteView) {
    // Unopened boxes carry over to the next day, since the counts then differ. An empty record
    // satisfies 0 == 0, so on a new day it just gets a fresh date.
    if (mDailiOpend == mDailiBoxs.size() && !isSameDayHandler(*this)) {
        mDailiBoxs.clear();
        mDailiOpend = 0;
        dT = DateTime::Now();
    }
    return RET_OK;
}

std::string UserDailyBox::AddBox(ByteView param) {
    // With the default of 5, a sixth box is refused even if all five are already open.
    if (std::ssize(mDailiBoxs) >= nDailiBox()) return RET_FULL;
    if (param.empty()) return RET_FAILD;
    mDailiBoxs.push_back(param.front());
    ++gotBoxSum;
    return RET_OK;
}

std::string UserDailyBox::OpenBox(ByteView) {
    // Here "full" means that no unopened box is left.
    if (mDailiOpend >= mDailiBoxs.size()) return RET_FULL;
    ++mDailiOpend;
    ++openBoxSum;
    return RET_OK;
}

std::string UserDailyBox::UpdateDailiBox(ByteView param) {
    if (param.empty()) return RET_FAILD;
    switch (param.front()) {
        case event_check: return Check(param.subspan(1));
        case event_add: return AddBox(param.subspan(1));
        case event_open: return OpenBox(param.subspan(1));
        default: return RET_FAILD;
    }
}

std::string UserDailyBox::Cheat(uint8_t, ByteView) const {
    return RET_OK;
}

std::string UserDailyBox::ToString() const {
    std::string kinds;
    for (const uint8_t kind : mDailiBoxs) kinds += ToText(kind) + " , ";
    return Format("Daily Box\nTime:{0}\nBox: opend[{1}], [{2}]", dT.ToString(), mDailiOpend, kinds);
}
