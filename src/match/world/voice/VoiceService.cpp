/*
 * Keeps the voice state and posts a notice for each change instead of calling listeners directly,
 * so a caller finishes its own work before they run.
 */
#include "match/world/voice/VoiceService.h"

#include "engine/core/Threads.h"

void VoiceService::Report(Notice notice) {
    Threads::Post([self = Ref{this}, notice] {
        // The service may be gone by the time the posted call runs.
        if (self) self->OnNotice(notice);
    });
}

void VoiceService::Start(const std::string& appKey, const std::string& appSecret) {
    isStarted = !appKey.empty() && !appSecret.empty();
    Report(isStarted ? Notice::ready : Notice::failed);
}

bool VoiceService::Join(const std::string& /*userId*/, const std::string& channelId) {
    if (!isStarted) return false;
    // Set before the notice, whose listeners read the channel's name.
    channel = channelId;
    Report(Notice::joined);
    ReportMicrophone();
    ReportSpeaker();
    return true;
}

void VoiceService::LeaveAll() {
    channel.clear();
    silenced.clear();
}

void VoiceService::SetMicrophoneMute(bool mute) {
    // Setting the same value again reports nothing.
    if (std::exchange(isMicrophoneMuted, mute) != mute) ReportMicrophone();
}

void VoiceService::SetSpeakerMute(bool mute) {
    if (std::exchange(isSpeakerMuted, mute) != mute) ReportSpeaker();
}

void VoiceService::SetListenOtherVoice(const std::string& userId, bool listens) {
    if (listens) {
        // Only silenced ids are stored, so an unknown one is heard.
        silenced.erase(userId);
    } else {
        silenced.insert(userId);
    }
}
