/*
 * Checks that a service config book with a bad value is refused as a whole.
 */
#include "data/config/ServiceConfigBook.h"

#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"
#include "support/AppTest.h"

namespace {

using ServiceConfig = AppTest;

void Load(std::string_view boxes, std::string_view storeClass) {
    constexpr auto Book = R"(<config><guidegoldboxarray value="{0}"/><budgetstoreclass value="{1}"/></config>)";
    ServiceConfigBook::LoadXML(XmlNode::Parse(Format(Book, boxes, storeClass), "book.xml"));
}

TEST_F(ServiceConfig, ABadBookChangesNothing) {
    Load("5,6,255,7", "IAPStore");
    EXPECT_THROW(Load("1,256", "def"), ContentError);
    // The list is valid here and the class is unknown, so storing the list before checking the
    // class would show up below as a single 1.
    EXPECT_THROW(Load("1", "market"), ContentError);
    EXPECT_THAT(ServiceConfigBook::Instance().guidegoldboxarray, testing::ElementsAre(5, 6, 255, 7));
    EXPECT_EQ(ServiceConfigBook::Instance().budgetstoreclass, GoodsBook::BudgetStoreClass::IAPStore);
}

}  // namespace
