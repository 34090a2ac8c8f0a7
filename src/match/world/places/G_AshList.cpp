/*
 * Registers the component, which has no behaviour beyond holding its points.
 */
#include "match/world/places/G_AshList.h"

DEFINE_COMPONENT(G_AshList)
