/*
 * Turns a component into a draw command on a page and routes clicks on that command back to the
 * component. createDrawCommand creates the command from the component's CommandClass and lets the
 * component fill it, with copyComponentProperties as the part every command shares. It then guards
 * the click handler with the component's alive flag, hands the command to the page and only then
 * broadcasts its creation. fireDrawCommandClick sends a click first to the component's direct
 * handler and then to the script handlers.
 */
#include "PrintableDrawing.h"

#include "TppComponent.h"
#include "TppDataPipeline.h"
#include "TppDrawCommand.h"
#include "TppPage.h"

#include <memory>

namespace {

// Wraps the command as the one event object that both the create and the click broadcasts pass to
// the script handlers.
TppEventParams commandParams(TppDrawCommand& command) {
    return {eventObject(&command)};
}

} // namespace

void createDrawCommand(TppComponent& component, TppPage& page) {
    const ClassInfo* commandClass = component.CommandClass();
    if (!commandClass)
        return;
    // The unique_ptr owns the command until the page takes it, so an exception from the filling or
    // the create handler leaves no stray command.
    std::unique_ptr<TppDrawCommand> command(dynamic_cast<TppDrawCommand*>(commandClass->create(nullptr)));
    if (!command)
        return;
    component.PropertiesToDrawCommand(*command);
    // A command is clickable only when there is a direct OnDrawCommandClick handler or a broadcast
    // subscriber for the click event.
    command->SetClickable(bool(component.OnDrawCommandClick) ||
                          component.HasEventSubscriber(ciPrintableDrawCommandClick));
    // Pages outlive their components (the page cache, the preview), so the
    // handler checks that the component still exists.
    command->ClickHandler = [target = &component, alive = component.AliveFlag()](TppDrawCommand* sender) {
        if (*alive && sender)
            target->DrawCommandClick(*sender);
    };
    component.OnDrawCommandCreate(&component, command.get());
    // Ownership passes to the page here; the raw pointer is used afterwards only for the creation
    // broadcast.
    TppDrawCommand* placed = command.release();
    page.AddDrawCommand(placed);
    TppEventParams params = commandParams(*placed);
    component.BroadcastEvent(&component, ciPrintableDrawCommandCreate, &params);
}

void copyComponentProperties(const TppComponent& component, TppDrawCommand& command) {
    command.SetTag(component.Tag());
    TppDataPipeline* pipeline = component.DataPipeline();
    // The data type is set only when a field is named and its pipeline exists and is active;
    // otherwise the command keeps the type it has.
    if (!component.DataField().isEmpty() && pipeline && pipeline->Active())
        command.SetDataType(pipeline->GetFieldDataType(component.DataField()));
    command.SetSourceBand(component.Band());
    const TppPrintRect& box = component.PrintRect;
    // The box is passed as left, top, width and height taken from the print rectangle.
    command.SetBox(box.Left, box.Top, box.Width(), box.Height());
}

void fireDrawCommandClick(TppComponent& component, TppDrawCommand& command) {
    component.OnDrawCommandClick(&component, &command);
    TppEventParams params = commandParams(command);
    component.BroadcastEvent(&component, ciPrintableDrawCommandClick, &params);
}
