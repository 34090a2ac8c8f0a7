#pragma once

#include <set>
#include <string>

#include "engine/core/Event.h"

// Stands where a voice-chat service would. It keeps the channel, the mutes and the volume and reports their changes a
// frame later, as a real one does, but carries no sound.
class VoiceService : public Object {
public:
    enum class Notice {
        ready = 0,
        failed = 1,
        joined = 2,
        microphoneOn = 29,
        microphoneOff = 30,
        speakerOn = 31,
        speakerOff = 32
    };

    Event<Notice> OnNotice;

    // Fails without credentials.
    void Start(const std::string& appKey, const std::string& appSecret);
    // False until it has started. Reports both mutes, which last from one channel to the next.
    bool Join(const std::string& userId, const std::string& channelId);
    void LeaveAll();
    const std::string& Channel() const { return channel; }

    void SetMicrophoneMute(bool mute);
    void SetSpeakerMute(bool mute);
    bool IsMicrophoneMuted() const { return isMicrophoneMuted; }
    bool IsSpeakerMuted() const { return isSpeakerMuted; }

    void SetListenOtherVoice(const std::string& userId, bool listens);
    bool ListensTo(const std::string& userId) const { return !silenced.contains(userId); }

    int volume = 100;

private:
    void Report(Notice notice);
    void ReportMicrophone() { Report(isMicrophoneMuted ? Notice::microphoneOff : Notice::microphoneOn); }
    void ReportSpeaker() { Report(isSpeakerMuted ? Notice::speakerOff : Notice::speakerOn); }

    bool isStarted = false;
    bool isMicrophoneMuted = true, isSpeakerMuted = true;
    std::string channel;
    std::set<std::string> silenced;
};
