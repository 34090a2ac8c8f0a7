/*
 * Brings the ids of character pieces into one numbering and fills a goods cell with the look
 * DataUI gives for an entry.
 */
#include "ui/lobby/boxes/BoxGoods.h"

#include "data/tables/DataUI.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

DEFINE_COMPONENT(BoxGoodsCell)

namespace {

constexpr int FirstCharPiece = 100;

}  // namespace

std::vector<BoxClipInfo> BoxGoods::Normalised(std::vector<BoxClipInfo> goods) {
    for (BoxClipInfo& entry : goods) {
        // Bare id 7 becomes 107 while 107 stays, so for ids from 0 up a second pass changes
        // nothing.
        if (entry.type == BoxClipInfo::CharacterPiece && entry.id < FirstCharPiece) entry.id += FirstCharPiece;
    }
    return goods;
}

void BoxGoodsCell::SetGoods(const BoxClipInfo& goods) {
    const DataUI::ClipInfo look = DataUI::Instance().GetClipUIInfo(goods);
    title->SetLiteral(look.title);
    count->SetLiteral(look.num);
    image->sprite = look.spr;
    isChar->SetActive(goods.type == BoxClipInfo::Character);
}
