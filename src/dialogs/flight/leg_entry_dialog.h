#pragma once
// The per-leg entry dialogs (MANUAL_ALTITUDE, MANUAL_WIND_ENTRY) as one dialog: 16 rows in
// two columns of 8, each row a route point's identifier and the edits of the leg that
// starts there. A form names the dialog, its edits and how a leg's entry is shown and
// stored; the rows, the labels and the reading of the edits are the same for both.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "flight/flight_plan.h"
#include "flight/flight_route.h"
#include "ui/toolkit.h"

namespace korvelin {

constexpr int kLegEntryRows = 16;

// One edit of every row: its heading and its control id in row i (from 1),
// firstId + idStep × (i − 1).
struct LegEntryEdit {
    std::string heading;
    int firstId = 0;
    int idStep = 1;
    std::size_t chars = 0;  // characters typed and read
    int widthChars = 0;
    int id(int row) const { return firstId + idStep * (row - 1); }
};

struct LegEntryForm {
    std::string name, caption;
    int firstLabel = 0;  // the identifier of row i: firstLabel + (i − 1)
    std::vector<LegEntryEdit> edits;
    // The destination labels the row after the last leg's (it starts no leg).
    bool destinationRow = false;
};

// The edit texts of every row, row 1 first, each with its edits in the form's order.
using LegEntryRows = std::vector<std::vector<std::string>>;

// What a form does with the plan: the texts a leg's entry shows, and the OK step that
// stores the rows (false keeps the dialog open).
struct LegEntryActions {
    std::function<std::vector<std::string>(const LegEntry& entry)> shown;
    std::function<bool(ui::Controls& controls, const LegEntryRows& rows)> store;
};

ui::DialogTemplate legEntryTemplate(const LegEntryForm& form);

// Shows the route's points and the stored entries of legs 1 to 16; OK runs actions.store.
void runLegEntry(ui::Toolkit& toolkit, ui::Owner owner, const ui::DialogTemplate& dialogTemplate,
                 const LegEntryForm& form, const FlightRoute& route, const FlightPlan& plan,
                 const LegEntryActions& actions);

}  // namespace korvelin
