; SCREEN.COM: writes the colour text page (4,000 bytes at B800:0000) and the
; cursor's column and row (two bytes at 0040:0050, from 0) into SCREEN.BIN in
; the current folder, so that a test can read back what a program drew.
; Assembled with NASM: nasm -f bin -o SCREEN.COM screen_dump.asm
        org     100h
        mov     ah, 3Ch                 ; create SCREEN.BIN
        xor     cx, cx
        mov     dx, file_name
        int     21h
        jc      done
        mov     bx, ax
        push    ds
        mov     ax, 0B800h              ; the page
        mov     ds, ax
        xor     dx, dx
        mov     cx, 4000
        mov     ah, 40h
        int     21h
        mov     ax, 0040h               ; the cursor of page 0
        mov     ds, ax
        mov     dx, 0050h
        mov     cx, 2
        mov     ah, 40h
        int     21h
        pop     ds
        mov     ah, 3Eh
        int     21h
done:   mov     ax, 4C00h
        int     21h
file_name:      db      "SCREEN.BIN", 0
