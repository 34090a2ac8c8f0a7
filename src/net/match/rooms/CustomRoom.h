#pragma once

// The room that the local player waits in before a match: up to five members, one host, a side and a ready flag each,
// a public flag and a search state. It never speaks to the network: each request goes out through a class-wide
// action that the match client binds, and the match client feeds the server's answers into the `On...` operations.
// Everything here runs on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/AccountRecords.h"
#include "engine/core/Event.h"
#include "net/transport/UdpSocket.h"

class CustomRoom : public std::enable_shared_from_this<CustomRoom> {
public:
    enum class RoomType : int { custom = 0, rank_zarn = 1, rank_ck = 2 };
    enum class MatchType : int { custom = 0, rank_zarn = 1, rank_ckSingle = 2, rank_ckTeam = 3 };
    static constexpr int HunterSide = 0, ChickenSide = 1;

    class RoomMember {
    public:
        RoomMember(std::string account, int32_t memID) : account(std::move(account)), memID(memID) {}
        RoomMember(std::string account, int32_t memID, bool isLaird, int32_t teamFlag)
            : account(std::move(account)), memID(memID), isLaird(isLaird), teamFlag(teamFlag) {}

        std::string account;
        std::string name;
        int32_t memID = 0;
        int32_t avataID = 0;
        int32_t NotThrough = 0;
        std::optional<UdpEndPoint> RemoteEndPoint;  // Where the member's direct chat comes from, once known.
        std::vector<int32_t> recivedMsgID;
        std::weak_ptr<CustomRoom> room;

        bool IsLaird() const { return isLaird; }
        int32_t TeamFlag() const { return teamFlag; }
        bool IsReady() const { return isReady; }
        bool IsSelf() const { return isSelf; }
        // Each raises its event only on a change.
        void SetLaird(bool value) { Change(isLaird, value, isLairdEvent); }
        void SetTeamFlag(int32_t value) { Change(teamFlag, value, teamFlagEvent); }
        void SetReady(bool value) { Change(isReady, value, isReadyEvent); }
        void SetSelf(bool value) { Change(isSelf, value, isSelfEvent); }

        Event<RoomMember&> isLairdEvent, teamFlagEvent, isReadyEvent, isSelfEvent;
        std::string ToString() const;

    private:
        template <class T>
        void Change(T& field, T value, Event<RoomMember&>& event) {
            if (field == value) return;
            field = value;
            event(*this);
        }
        bool isLaird = false;
        int32_t teamFlag = 0;
        bool isReady = false;
        bool isSelf = false;
    };
    using Member = std::shared_ptr<RoomMember>;
    using Room = std::shared_ptr<CustomRoom>;

    CustomRoom(int32_t roomID, RoomType kind);

    int32_t roomID = 0;
    int32_t matchState = 0;  // 1 while searching.
    RoomType roomType = RoomType::custom;
    bool isLocalRankGame = false;
    int32_t sendMSGID = 0;
    Member myData;

    bool IsPublic() const { return isPublic; }
    // In the order of joining.
    const std::vector<Member>& AllPlayers() const { return allPlayers; }
    const std::map<std::string, Member>& DicByAccount() const { return dicByAccount; }
    Member Find(int32_t memID) const;

    // ---- Requests, forwarded to the bound actions. A null member means the own one. ----
    void ExitRoom(Member member = nullptr);
    void SetTeamFlag(int32_t team, Member member = nullptr);
    void SetReady(bool ready, Member member = nullptr);
    void KickMember(const Member& member);
    void BeginPlay();
    void SearchMatch();
    void CancelMatch();
    void SendChatMsginfo(const std::string& content);
    void SetRoomIsPublic(bool value);

    // ---- What the server says. ----
    void OnPlayerJoin(const Member& member);
    // `onlineIds` is the latest list of online members in the server's order; it picks the next host.
    void OnPlayerExit(int32_t memID, const std::string& tipContent, const std::vector<int32_t>& onlineIds);
    void OnMemberBeKick(int32_t memID);
    void OnPlayerChangedTeam(int32_t memID, int32_t team);
    void OnPlayerReady(int32_t memID, bool ready);
    void OnSetLaird(int32_t memID);
    void OnMakeRoomPublic(bool value);
    void OnBeginMatch();
    void OnSearchMatchEnd(const std::string& text);
    void OnGameBegin(const std::string& result = "ok");
    void OnRecivedChatMsg(int32_t memID, const std::string& content, int32_t msgID);
    void OnDissolved();
    // The room's server is lost: the player is told so, and the room ends here.
    void OnDisconect();

    // "ok", "SearchMatch", or the text key of what keeps the room from starting.
    std::string IsGameReady() const;
    MatchType GetMatchType() const;
    // The member that becomes host when `leaving` goes: the first of `onlineIds` still here, else the lowest id.
    int32_t NextHost(int32_t leaving, const std::vector<int32_t>& onlineIds) const;
    void Release();

    Event<RoomMember&> onPlayerJoinEvent, onPlayerExitEvent;
    Event<CustomRoom&> onDissolvedEvent, onBeginMatchEvent;
    Event<RoomMember&, const std::string&> onRevicedMsgEvent;
    Event<CustomRoom&, const std::string&> onEndMatchEvent;
    Event<CustomRoom&, bool> onMakePublicEvent;

    // ---- Class-wide. ----
    static Room Current();
    static void SetCurrent(Room room);
    // Makes the current room from the server's answer, of the kind of the request under way.
    static Room OnJoinRoomRes(int32_t roomID, const std::vector<Member>& players);
    static void OnRevicedInvited(const CustomRoomInvitedInfo& info);
    static CustomRoomInvitedInfo NewRoom(RoomType kind = RoomType::custom);
    // Asks for that room, or a new one for a room id of -1; the result reaches `done` as "ok" or a refusal.
    static void JoinRoomReq(std::function<void(const std::string&, const CustomRoomInvitedInfo&)> done,
                            const CustomRoomInvitedInfo& roomInfo);
    // An invitation that cannot go, for want of a link or of a match client to send it, ends in
    // onInvitationFailedEvent with the friend's id.
    static void SendInvited(const Room& room, int32_t frdID, const std::string& frdIP);
    static void OnInvitationFailed(int32_t frdID);

    struct Actions {
        std::function<void(const CustomRoomInvitedInfo&, std::function<void(const std::string&)>)> joinRoom;
        std::function<void(CustomRoom&, const Member&)> exitRoom, cancelMatch;
        std::function<void(CustomRoom&, const Member&, int32_t)> teamFlag;
        std::function<void(CustomRoom&, const Member&, bool)> ready;
        std::function<void(CustomRoom&)> beginPlay, searchMatch;
        std::function<void(CustomRoom&, const Member&, int32_t, const std::string&)> invitedPlayer;
        std::function<void(const Member&, const Member&, CustomRoom&)> kickMember;
        std::function<void(CustomRoom&, int32_t, const std::string&)> sendMsg;
        std::function<void(bool)> makePublic;
    };
    static Actions& Requests();

    // Toasts for the player: a text key or a text as it stands.
    struct Toast {
        std::string text;
        std::string name;  // Filled into the key's text, when it has a place for it.
        bool isKey = false;
    };
    static Event<const Toast&>& OnToast();
    static Event<CustomRoom&>& onCreatRoomEvent();
    static Event<CustomRoom&>& onCreatRankRoomEvent();
    static Event<CustomRoom&, const std::string&>& onBeginPlayEvent();
    static Event<CustomRoom&, const std::string&>& onBeginRankEvent();
    static Event<const CustomRoomInvitedInfo&>& onRevicedInvitedEvent();
    static Event<int32_t>& onInvitationFailedEvent();

private:
    void Remove(const Member& member);

    bool isPublic = false;
    std::vector<Member> allPlayers;
    std::map<std::string, Member> dicByAccount;
};
