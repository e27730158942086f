#pragma once

// Registers the reports (banded, top-level, child, subreport) and their
// search fields, and the layers below, with the ClassRegistry, so that
// templates create them by class name. Registering again is harmless.
void registerEngineClasses();
