#pragma once

#include <functional>
#include <map>
#include <memory>

#include "services/store/IAPService.h"

namespace Zarn_IAPService {

// Holds the running store service for the life of the app.
class IAPServiceMgr {
public:
    using Factory = std::function<std::unique_ptr<IAPService>(const IAPUserInfo&)>;

    static IAPServiceMgr& Instance();

    // A kind that nobody has registered starts as the plain service.
    void Register(ServiceEnum kind, Factory factory) { factories[kind] = std::move(factory); }
    void InitIAPService(ServiceEnum kind, const IAPUserInfo& user, Callback<IAPService*, std::string> done);
    // Null before the first start.
    IAPService* Service() const { return service.get(); }

private:
    std::map<ServiceEnum, Factory> factories;
    std::unique_ptr<IAPService> service;
};

}  // namespace Zarn_IAPService
