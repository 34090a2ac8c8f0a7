// The operations that the match's summons, skills and quick messages call on the link. Those of summons and skills are
// not yet spoken with the server: each says so in the log and sends nothing.
#include "net/match/FNetworkCtrl.h"
#include "engine/core/Log.h"

namespace {

void NotYetSpoken(std::string_view what) {
    Log::Info("The match server is not yet told of {}", what);
}

}  // namespace

void FNetworkCtrl::SendShortMsg(uint8_t phrase, int senderId) {
    SendData(FMsgType::SMSReq, ByteWriter{}.UInt8(phrase).Int32(senderId));
}
void FNetworkCtrl::SkillInit(int, Callback<const SummonerSkill::InGame::SumSkillObj&>) {
    NotYetSpoken("summoner skills");
}
void FNetworkCtrl::BeginSpell(const std::vector<int>&) {
    NotYetSpoken("spells");
}
void FNetworkCtrl::AbortSpell() {
    NotYetSpoken("spells");
}
void FNetworkCtrl::CreateDog(const DogCreatInfo&) {
    NotYetSpoken("dogs");
}
void FNetworkCtrl::DogBeginPursuit(const DogPursuitInfo&) {
    NotYetSpoken("dogs");
}
void FNetworkCtrl::DogBeginCapture(const DogCaptureInfo&) {
    NotYetSpoken("dogs");
}
void FNetworkCtrl::DogBeginBack(const DogBackInfo&) {
    NotYetSpoken("dogs");
}
void FNetworkCtrl::DogBeAtk(const DogBeAtkInfo&) {
    NotYetSpoken("dogs");
}
void FNetworkCtrl::SetupABird(Vec3) {
    NotYetSpoken("birds");
}
void FNetworkCtrl::SetupATrap(Vec3) {
    NotYetSpoken("traps");
}
void FNetworkCtrl::ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>>) {
    NotYetSpoken("room lists");
}
void FNetworkCtrl::SearchCusRoom(int32_t, int32_t, Callback<FCustomRoomInfo>) {
    NotYetSpoken("room searches");
}
