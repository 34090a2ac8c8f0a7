#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/widgets/Controls.h"

// The rows of a list, copied from a template row that the prefab keeps hidden where the rows go. Row is a component
// on the template that holds the row's parts. Fill shows as many rows as it is asked for, reusing those it made
// before and hiding the rest. Each row's buttons are bound once, when the row is made, to a handler that is told the
// row and its index, so that no handler asks which object was pressed.
//
//     class MailRow : public Component {
//     public:
//         Part<Text> title;
//         Part<Button> btn_take;
//         COMPONENT(MailRow, Component, title, btn_take)
//     };
//
//     rows.Bind(&MailRow::btn_take, {this, [this](MailRow&, int index) { Take(mails[index]); }});
//     rows.Fill(rowTemplate, std::ssize(mails), [&](MailRow& row, int index) { row.title->SetText(mails[index].title);
//     });
template <class Row>
class RowList {
public:
    using Handler = Callback<Row&, int>;

    // Before the first Fill. Without a member it is the row's own button.
    void Bind(Part<Button> Row::*button, Handler handler) { bindings.emplace_back(button, std::move(handler)); }
    void Bind(Handler handler) { bindings.emplace_back(nullptr, std::move(handler)); }
    // Names each new row after its place among its siblings, "Row1" on, for scripts to find; else it keeps the
    // template's name.
    void NameRows(std::string prefix) { namePrefix = std::move(prefix); }

    template <class Filler>
    void Fill(Ref<Row> rowTemplate, int count, Filler&& fill) {
        rowTemplate->object->SetActive(false);
        while (std::ssize(rows) < count) Make(rowTemplate);
        for (int index = 0; index < std::ssize(rows); ++index) {
            const bool used = index < count;
            rows[index]->object->SetActive(used);
            if (used) fill(*rows[index], index);
        }
        shown = count;
    }

    int Count() const { return shown; }
    Ref<Row> At(int index) const { return index >= 0 && index < shown ? rows[index] : nullptr; }

private:
    void Make(Ref<Row> rowTemplate) {
        const Ref<SceneObject> parent = rowTemplate->object->Parent();
        const Ref<SceneObject> copy = Instantiate(rowTemplate->object, parent);
        copy->AttachTo(parent);
        copy->SetAnchoredPosition({0, 0});
        if (!namePrefix.empty()) copy->name = namePrefix + std::to_string(copy->SiblingIndex());
        const Ref<Row> row = copy->template Get<Row>();
        const int index = static_cast<int>(rows.size());
        for (const auto& [member, handler] : bindings) {
            const Ref<Button> button = member ? Ref<Button>((*row).*member) : copy->template Require<Button>();
            button->onClick.Add(row, [row, index, handler] { handler(*row, index); });
        }
        rows.push_back(row);
    }

    std::vector<std::pair<Part<Button> Row::*, Handler>> bindings;
    std::vector<Ref<Row>> rows;
    std::string namePrefix;
    int shown = 0;
};
