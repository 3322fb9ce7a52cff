// The banner screens between lives and levels: get ready, life lost, game over.
#pragma once

#include "platform/gdi.h"
#include "platform/window.h"

// The banner pictures, made once by initText: life lost, game over, get ready.
extern HBITMAP textBmp, textBmp1, textBmp2;
extern HDC hdcText, hdcText1, hdcText2;

int initText(HWND hwnd);
int gGetReady(HWND hwnd);
int gLifeLost(HWND hwnd);
int gGameOver(HWND hwnd);
int printLifeLost(HDC hdc, HWND hwnd);
int printGameOver(HDC hdc, HWND hwnd);
