/*
 * Links a holder to its manager and client before its OnInit runs.
 */
#include "playerdata/SubHolder.h"

#include "playerdata/Manager.h"

namespace PlayerData {

DEFINE_COMPONENT(SubHolder)

void SubHolder::Init() {
    pManager = Require<Manager>();
    client = pManager->GetDBClient();
    OnInit();
}

}  // namespace PlayerData
