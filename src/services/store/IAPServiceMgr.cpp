/*
 * Makes the store service for the requested kind through its registered factory and hands it to
 * the caller at once.
 */
#include "services/store/IAPServiceMgr.h"

#include "engine/core/AppStatic.h"

namespace Zarn_IAPService {

IAPServiceMgr& IAPServiceMgr::Instance() {
    static AppStatic<IAPServiceMgr> instance;
    return *instance;
}

void IAPServiceMgr::InitIAPService(ServiceEnum kind, const IAPUserInfo& user, Callback<IAPService*, std::string> done) {
    const auto factory = factories.find(kind);
    // A kind without a factory gets the plain service, which answers purchases with NoService.
    service = factory == factories.end() ? std::make_unique<IAPService>() : factory->second(user);
    done(service.get(), IAPService::RET_OK);
}

}  // namespace Zarn_IAPService
