#pragma once

// Registers the components a band holds (texts, calculations, graphics,
// pictures, rich text, regions) and the layers below with the ClassRegistry,
// so that templates create them by class name. Registering again is harmless.
void registerComponentClasses();
