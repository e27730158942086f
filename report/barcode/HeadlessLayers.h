#pragma once

// Registers what every headless layer contributes, from the report model up
// to the barcodes: the classes templates create by name, the archive device,
// the report template class, the script bridge and the drawing of barcodes.
// It lives in the topmost headless layer, the one that sees all the others,
// so that a program makes this one call and no layer is left out. Calling it
// again is harmless.
void registerHeadlessLayers();
