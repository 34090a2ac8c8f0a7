#include "app/FrameworkStart.h"

#include "data/text/DataLang.h"
#include "engine/scene/Scene.h"
#include "sdk/core/LoadHooks.h"
#include "sdk/core/Zarn_AndroidPermission.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ZuvServerConfig.h"

void StartFramework(Component& owner) {
    Zarn_AndroidPermission::RationaleTexts() = [] {
        return DataLang::Instance().GetLangList(LangGroup::publicT, {99, 100, 101, 102});
    };
    // Both only start work in the background: the title is drawn meanwhile, and quitting waits for neither.
    Zuv::LoadHooks::Add("ZuvServerConfig.RuntimeInit", &Zuv::ZuvServerConfig::RuntimeInit);
    Zuv::LoadHooks::Add("DnsChecker.RuntimeLoad", &Zuv::DnsChecker::RuntimeLoad);

    Zuv::LoadHooks::BeforeFirstScene();
    Scene::OnLoaded().Add(&owner, [&owner](const std::string&) {
        Scene::OnLoaded().Remove(&owner);
        Zuv::LoadHooks::AfterFirstScene();
    });
}
