/*
 * Polls the chosen link on each step and shows its state as a sprite and its delay as a number.
 * Init has to run first, as steps do nothing before it; the last shown values are remembered so
 * that the widgets are touched only on a change.
 */
#include "ui/framework/UINetState.h"

#include "data/tables/DataUI.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"
#include "playerdata/system/PD_Net.h"

DEFINE_COMPONENT(UINetState)

using PlayerData::PD_Net;
using Link = PD_Net::NetStateInfo;

void UINetState::Init() {
    txt_state->SetText("0");
    // Set to true first, so that ShowNet(false) sees a change and really hides both parts.
    isShow = isInit = true;
    ShowNet(false);
}

void UINetState::SetNetType(NetType type) {
    netType = type;
    if (type == NetType::no) ShowNet(false);
}

void UINetState::ShowNet(bool show) {
    if (std::exchange(isShow, show) == show) return;
    img_state->object->SetActive(show);
    txt_state->object->SetActive(show);
}

void UINetState::OnStep() {
    if (!isInit) return;
    if (netType != NetType::no) {
        const auto net = Scene::FindCached<PD_Net>();
        const Link link = !net ? Link{.state = Link::NoLink} : netType == NetType::db ? net->keepDB : net->keepNet;
        state = link.state;
        keep = link.keep;
    }
    ShowNet(state != Link::NoLink);
    if (state == Link::NoLink) return;
    obj_stateNo->SetActive(state == Link::NoNetwork);
    if (state == Link::NoNetwork) return;

    if (std::exchange(lastSpr, state) != state) img_state->sprite = DataUI::Instance().spr_netState.at(state);
    if (std::exchange(lastKeepInt, keep) != keep) txt_state->SetText(std::to_string(keep));
}
