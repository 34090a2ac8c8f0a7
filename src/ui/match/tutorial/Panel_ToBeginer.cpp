/*
 * Offers the tutorial level: accepting loads its scene, while declining reports the skip, marks
 * the tutorial finished and closes the panel.
 */
#include "ui/match/tutorial/Panel_ToBeginer.h"

#include "engine/scene/Scene.h"
#include "ui/match/tutorial/Lesson.h"

DEFINE_SCREEN(Panel_ToBeginer, Btn_EnterBeginer, Btn_NotEnter)

void Panel_ToBeginer::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
}

void Panel_ToBeginer::Btn_EnterBeginer() {
    Scene::Load("BeginerV3");
}

void Panel_ToBeginer::Btn_NotEnter() {
    Lesson::Report("FTUE_5_Skip1");
    Lesson::MarkFinished();
    Btn_PanelClose();
}
