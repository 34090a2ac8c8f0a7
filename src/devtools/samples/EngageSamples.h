#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "sdk/engage/share/SocialManager.h"

// Samples that try the analytics, push, share, redeem and configuration services by hand. Each draws its buttons as
// overlay buttons; Buttons() lists them, so that a script or a test can press them too.
class EngageSample : public Component {
public:
    using Entry = std::pair<std::string, std::function<void()>>;
    virtual std::vector<Entry> Buttons() { return {}; }
    // Presses the button of that label; false when there is none.
    bool Press(const std::string& label);

    COMPONENT(EngageSample, Component)

protected:
    void OnFirstFrame() override;
    virtual Vec2 ButtonSize() const { return {200, 75}; }
    // Draws the buttons in a column at the top left.
    virtual void Draw();
};

// The analytics delegate's calls, and a timer that logs an event every two seconds while it is on.
class GATest : public EngageSample {
public:
    float autofirelogTime = -1;  // Below 0: off.
    float fireescapetime = 2;

    void GALogEventWithData();
    void GALogUserData();
    void AutoLog();
    void GATransactionLog();
    void GAExceptionLog();
    void StartSession();
    void EndSession();
    void GARegisterSuperProperty() {}
    void GAUnregisterSuperProperty() {}
    std::vector<Entry> Buttons() override;

    COMPONENT(GATest, EngageSample, fireescapetime)

protected:
    void OnCreate() override;
    void OnStep() override;
};

// The hub's special events and super properties.
class GATestSpecialEvent : public EngageSample {
public:
    std::vector<Entry> Buttons() override;
    COMPONENT(GATestSpecialEvent, EngageSample)
};

// Signs a sample user in to the push module and logs how its start went.
class NotificationTest : public EngageSample {
public:
    COMPONENT(NotificationTest, EngageSample)

protected:
    void OnCreate() override;
};

// Shares a made-up picture through each share target of the social manager's records.
class socialShareTest : public EngageSample {
public:
    std::string imagePath;
    std::string m_shareResult;
    std::vector<std::shared_ptr<Zuv::SocialSDKInfo>> m_sdkinfoes;
    int32_t m_index = 0;

    std::vector<Entry> Buttons() override;

    COMPONENT(socialShareTest, EngageSample)

protected:
    void OnCreate() override;
    Vec2 ButtonSize() const override { return {450, 100}; }

private:
    enum class Kind { Image, Structure, Link };
    void Share(Kind kind, Zuv::SocialType type, const Zuv::Table& extra = {});
};

// Redeems the sample's code at creation and logs the outcome.
class RedeemSample : public EngageSample {
public:
    COMPONENT(RedeemSample, EngageSample)

protected:
    void OnCreate() override;
};

// Takes the player's assignments and marks them, one more each call.
class WeChatRedeem : public EngageSample {
public:
    std::string assignmentUrl;  // Empty: the redeem service's assignment path.

    void OpenLoginScene();
    void OpenWeChat();
    void GetReward();
    std::vector<Entry> Buttons() override;

    COMPONENT(WeChatRedeem, EngageSample, assignmentUrl)
};

// Fetches one configuration document at creation and logs it.
class ConfigureServiceSample : public EngageSample {
public:
    COMPONENT(ConfigureServiceSample, EngageSample)

protected:
    void OnCreate() override;
};
