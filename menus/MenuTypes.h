// menus/MenuTypes.h — registers every menu component with the type registry.
#pragma once

void registerMenuTypes();
