// menus/CoinsDetail.h — coin details of the shop screens; it holds nothing in this game.
#pragma once

struct CoinsDetail {};
