// Description texts that several rows of the settings table share.
#pragma once

#define WARNING_LEVELS "0=None, 1=Message Prompt, 2=Message Box, 3=Title Bar Message<HID:70001>"
#define UNIT_LIST "1=Inch, 2=Feet, 3=MM, 4=CM, 5=Meter, 6=Feet/Inch"
#define FONT_SIZES "1=Small, 2, 3, 4, 5=Medium, 6, 7, 8, 9, 10=Large"
#define BQ "<Cmd:~BQ>"
#define RS "<Cmd:RS>"
#define DQ "<Cmd:~DQ>"
#define CURRENT_LAYER "<ListLayer>-1=Use Current Layer"
#define UNITS "<ListStart>1=Inch, 2=Feet, 3=MM, 4=CM, 5=Meter, 6=Feet/Inch<ListEnd>" DQ
#define DENOMINATORS "Fractional denominator value: <ListStart>2, 4, 8, 16, 32, 64<ListEnd>" DQ
#define ARROW_TYPES                                                                                  \
  "<ListStart>0=NormalClosed,1=NormalFilled,2=NormalOpen,3=Notched,4=Slash,5=Circle,6=CircleFilled<" \
  "ListEnd>" DQ
#define RESORT_ENTITIES                                                                                \
  "<ListStart>18=Bitmaps, 14=Fills, 15=Hatches, 7=Components, 17=Text, 22=XRefs, 50=Blotout Objects, " \
  "19=Viewports, 0=Remaining Objects<ListEnd>" RS
