#pragma once

#include "data/books/UserMinerData.h"
#include "playerdata/progress/ProgressHolder.h"

struct UserMinerDataInfo;

namespace PlayerData {

// The player's lab. Between the backend's answers the record goes on producing by the local rules. A request that is
// refused or times out is answered with the record as it was.
class PD_MinerData : public ProgressHolder {
public:
    using Record = Miner::UserMinerData;

    static Ref<PD_MinerData> Instance();
    // Also drops the listeners of OnTruboEvent and OnCharChangeEvent.
    void Reset(Ref<DBClient> backend) override;

    // Answers at once, and raises nothing, when loaded and not forced.
    void LoadUserData(Callback<const Record&> done, bool forceLoad);
    // Puts the character to work and credits the stock as talent clips. The entry tells what was credited.
    void SelectCharType(CharType charType, bool watchAD, Callback<const Record&, BoxClipInfo> done);
    void ADTrubo(Callback<const Record&> done);

    const Record& UserData() const { return userData; }

    Event<const Record&> OnTruboEvent;       // The turbo began or ended, or a load completed.
    Event<const Record&> OnCharChangeEvent;  // The stock was settled, or a load completed.
    Event<const Record&> OnCollectEvent;     // A period was credited to the stock.
    COMPONENT(PD_MinerData, ProgressHolder)

protected:
    void OnStep() override;

private:
    void LoadFile();
    void Save() const;
    // Answers whether the backend sent a record.
    bool TakeServerRecord(int32_t status, const std::optional<UserMinerDataInfo>& record);
    void CheckPlacement(bool startTrubo, std::function<void()> completion);

    Record userData;
    bool isLoaded = false;
    bool oldTruboState = false;
};

}  // namespace PlayerData
