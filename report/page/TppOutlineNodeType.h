#pragma once

// What an outline entry stands for.
enum TppOutlineNodeType { ntRoot, ntReport, ntSubReport, ntGroup, ntPage, ntNoOutline, ntOther };
