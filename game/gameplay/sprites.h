// The game's sprite set, each picture with its mask (the picture's name with M behind it).
#pragma once

#include "platform/gdi.h"

extern HBITMAP stone1, stone2, stone3, stone1M, stone2M, stone3M;
extern HBITMAP Worm1, Worm2, Worm3, Worm4, Worm1M, Worm2M, Worm3M, Worm4M;
extern HBITMAP weaponLeft, weaponRight, weaponLeftM, weaponRightM;
extern HBITMAP Bullet, BulletM;
extern HBITMAP FillerBmp, FillerBmpM;
extern HBITMAP BeamerBmp, BeamBmp, BeamerBmpM, BeamBmpM;
extern HBITMAP BeeBmpL1, BeeBmpL2, BeeBmpR1, BeeBmpR2, BeeBmpL1M, BeeBmpL2M, BeeBmpR1M, BeeBmpR2M;
extern HBITMAP SummseBmp1, SummseBmp2, SummseBmpShot, SummseBmp1M, SummseBmp2M, SummseBmpShotM;
extern HBITMAP DDBmp[6], DDBmpM[6];
extern HBITMAP DShitBmp, DShitBmpM;
extern HBITMAP ExBmp[8], ExBmpM[8];

int loadGameBitmaps();
