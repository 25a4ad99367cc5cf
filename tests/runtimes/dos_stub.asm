; A stand-in for a DOS program that a batch file calls (FRACTINT, KORVANE ...),
; assembled once per name:  nasm -f bin -DSTUB_NAME=FRACTINT -o FRACTINT.COM dos_stub.asm
;
; Every call
;   - appends one line to D:\CALLS.LOG: the program's name and then its command
;     tail exactly as DOS handed it over (the bytes at 81h, as many as the count
;     at 80h of the PSP says), ended by CR LF; all stubs share this log, so it
;     shows the order of the calls;
;   - appends one byte to D:\<name>.CNT, whose size before that is the number of
;     the call (0 for the first);
;   - ends with the error level that the digit at that position of D:\<name>.LVL
;     gives (the last digit when the file is shorter, 0 when there is none).
; D: is the harness's tools drive, so the stub writes nothing into the folder
; the batch file runs in.
;
; Assembled with -DSAVES_PICTURES, the stub also does what Fractint does in a
; batch run, in this order:
;   - it takes the picture's name from the first word SAVENAME=NAME of its
;     tail, in any letter case (Fractint lower-cases its arguments); without
;     one, the first of FRACT001 ... FRACT999 that the current folder lacks;
;   - a file D:\NAME.LVL, when there is one, gives the level of this picture
;     in its first digit instead of the call's digit of D:\FRACTINT.LVL;
;   - it spends CPU time: as many seconds as the number in D:\FRACTINT.CPU
;     (none when there is no such file), busy on the BIOS clock, as a drawing
;     Fractint keeps its CPU busy;
;   - only when the level is 0, it writes NAME.GIF in the current folder: a
;     valid GIF of one colour that depends on the name, so that pictures of
;     different names differ, whose logical screen is 640 x 480 (what
;     video=SF5 and F4 give, the mode the tests' lines name) around a 16 x 16
;     image.

%ifndef STUB_NAME
%error "STUB_NAME must be defined"
%endif
%defstr STUB_TEXT STUB_NAME

        cpu     8086
        org     100h

start:
        ; --- the log line -------------------------------------------------
        mov     dx, log_name
        call    open_for_append
        jc      .counter
        mov     bx, ax
        mov     dx, stub_text
        mov     cx, stub_text_len
        call    write_bytes
        mov     dx, 81h
        xor     ch, ch
        mov     cl, [80h]
        call    write_bytes
        mov     dx, crlf
        mov     cx, 2
        call    write_bytes
        call    close_file

.counter:
        ; --- the number of this call ---------------------------------------
        mov     word [call_number], 0
        mov     dx, count_name
        call    open_for_append
        jc      .level
        mov     bx, ax
        mov     ax, [file_size]
        mov     [call_number], ax
        mov     dx, crlf
        mov     cx, 1
        call    write_bytes
        call    close_file

.level:
        ; --- the error level ------------------------------------------------
        mov     byte [level], 0
        mov     ax, 3D00h               ; open for reading
        mov     dx, level_name
        int     21h
        jc      .exit
        mov     bx, ax
        mov     ah, 3Fh
        mov     dx, level_buffer
        mov     cx, level_buffer_size
        int     21h
        jc      .close_level
        or      ax, ax
        jz      .close_level
        mov     si, [call_number]
        cmp     si, ax
        jb      .pick
        mov     si, ax
        dec     si                      ; past the end: the last digit
.pick:
        mov     al, [level_buffer + si]
        sub     al, '0'
        cmp     al, 9
        ja      .close_level            ; not a digit: level 0
        mov     [level], al
.close_level:
        call    close_file

.exit:
%ifdef SAVES_PICTURES
        call    name_picture
        call    picture_level
        call    spend_cpu_time
        cmp     byte [level], 0
        jne     .quit
        call    save_picture
.quit:
%endif
        mov     ah, 4Ch
        mov     al, [level]
        int     21h

; Opens the file named at DS:DX for writing at its end, creating it when it
; does not exist. CF set on failure; else AX = handle, [file_size] = its size.
open_for_append:
        push    dx
        mov     ax, 3D01h
        int     21h
        pop     dx
        jnc     .opened
        mov     ah, 3Ch
        xor     cx, cx
        int     21h
        jc      .done
.opened:
        push    ax
        mov     bx, ax
        mov     ax, 4202h               ; seek to the end: DX:AX = size
        xor     cx, cx
        xor     dx, dx
        int     21h
        mov     [file_size], ax
        pop     ax
        clc
.done:
        ret

; Writes CX bytes from DS:DX to handle BX.
write_bytes:
        jcxz    .none
        mov     ah, 40h
        int     21h
.none:
        ret

; Closes handle BX.
close_file:
        mov     ah, 3Eh
        int     21h
        ret

%ifdef SAVES_PICTURES
; Sets picture_name (NAME.GIF, zero-ended) from the first SAVENAME=NAME word
; of the command tail, compared without regard to letter case (the name ends
; at a blank, a CR or the tail's end; 8 characters at most), else to the
; first FRACTnnn.GIF that the current folder lacks.
name_picture:
        xor     ch, ch
        mov     cl, [80h]
        mov     si, 81h
.find:
        cmp     cx, savename_len
        jb      .default
        push    si
        push    cx
        mov     di, savename
        mov     cx, savename_len
.compare:
        mov     al, [si]
        cmp     al, 'a'
        jb      .upper
        cmp     al, 'z'
        ja      .upper
        sub     al, 'a' - 'A'
.upper:
        cmp     al, [di]
        jne     .differs
        inc     si
        inc     di
        loop    .compare
.differs:
        mov     dx, cx                  ; 0 when every byte matched
        pop     cx
        pop     si
        or      dx, dx
        jz      .found
        inc     si
        dec     cx
        jmp     .find
.found:
        add     si, savename_len
        sub     cx, savename_len
        mov     di, picture_name
        mov     bx, 8
.copy:
        jcxz    .named
        mov     al, [si]
        cmp     al, ' '
        jbe     .named
        mov     [di], al
        inc     si
        inc     di
        dec     cx
        dec     bx
        jnz     .copy
.named:
        cmp     di, picture_name
        je      .default                ; SAVENAME= with no name
        mov     [name_end], di
        mov     word [di], '.G'
        mov     word [di + 2], 'IF'
        mov     byte [di + 4], 0
        ret
.default:
        ; FRACT001.GIF, FRACT002.GIF, ...: the first that is not there.
        mov     si, default_name
        mov     di, picture_name
        mov     cx, default_name_len
        rep movsb
        mov     word [name_end], picture_name + 8
.next_number:
        mov     ax, 4300h               ; its attributes: fails when missing
        mov     dx, picture_name
        int     21h
        jc      .free
        mov     si, picture_name + 7    ; count up the three digits
.carry:
        inc     byte [si]
        cmp     byte [si], '9'
        jbe     .next_number
        mov     byte [si], '0'
        dec     si
        cmp     si, picture_name + 4
        ja      .carry
.free:
        ret

; A file D:\NAME.LVL sets [level] to its first digit.
picture_level:
        mov     si, picture_name
        mov     di, picture_level_name + 3
.copy:
        cmp     si, [name_end]
        je      .named
        movsb
        jmp     .copy
.named:
        mov     word [di], '.L'
        mov     word [di + 2], 'VL'
        mov     byte [di + 4], 0
        mov     ax, 3D00h
        mov     dx, picture_level_name
        int     21h
        jc      .none
        mov     bx, ax
        mov     ah, 3Fh
        mov     dx, level_buffer
        mov     cx, 1
        int     21h
        jc      .close
        or      ax, ax
        jz      .close
        mov     al, [level_buffer]
        sub     al, '0'
        cmp     al, 9
        ja      .close
        mov     [level], al
.close:
        call    close_file
.none:
        ret

; Busy for the number of seconds that D:\FRACTINT.CPU holds (decimal digits),
; counted in BIOS clock ticks (18.2 a second, read with INT 1Ah).
spend_cpu_time:
        mov     ax, 3D00h
        mov     dx, cpu_name
        int     21h
        jc      .done
        mov     bx, ax
        mov     ah, 3Fh
        mov     dx, level_buffer
        mov     cx, 5
        int     21h
        pushf
        push    ax
        call    close_file
        pop     cx
        popf
        jc      .done
        xor     ax, ax                  ; the seconds
        mov     si, level_buffer
.digit:
        jcxz    .counted
        mov     bl, [si]
        sub     bl, '0'
        cmp     bl, 9
        ja      .counted
        mov     dx, 10
        mul     dx
        xor     bh, bh
        add     ax, bx
        inc     si
        dec     cx
        jmp     .digit
.counted:
        mov     dx, 182                 ; ticks = seconds * 182 / 10
        mul     dx
        mov     cx, 10
        div     cx
        mov     [ticks_wanted], ax
        xor     ah, ah
        int     1Ah
        mov     [ticks_start], dx
.busy:
        xor     ah, ah
        int     1Ah
        sub     dx, [ticks_start]
        cmp     dx, [ticks_wanted]
        jb      .busy
.done:
        ret

; Writes picture_name: the GIF below, its colour made from the sum
; of the name's bytes.
save_picture:
        xor     ax, ax
        mov     si, picture_name
.sum:
        cmp     si, [name_end]
        je      .summed
        mov     bl, [si]
        cmp     bl, 'a'
        jb      .add
        cmp     bl, 'z'
        ja      .add
        sub     bl, 'a' - 'A'
.add:
        add     al, bl
        inc     si
        jmp     .sum
.summed:
        mov     bl, al
        mov     cl, 37
        mul     cl
        mov     [gif_colour], al
        mov     al, bl
        mov     cl, 91
        mul     cl
        mov     [gif_colour + 1], al
        mov     al, bl
        mov     cl, 53
        mul     cl
        mov     [gif_colour + 2], al
        mov     ah, 3Ch                 ; create
        xor     cx, cx
        mov     dx, picture_name
        int     21h
        jc      .none
        mov     bx, ax
        mov     dx, gif_picture
        mov     cx, gif_picture_len
        call    write_bytes
        call    close_file
.none:
        ret

savename:       db      "SAVENAME="
savename_len    equ     $ - savename
default_name:   db      "FRACT001.GIF", 0
default_name_len equ    $ - default_name
cpu_name:       db      "D:\FRACTINT.CPU", 0
; A GIF89a of a 640 x 480 screen (its background colour 0) and a 16 x 16
; image, a palette of two colours (the first set per picture), every pixel
; colour 0, the LZW data for 256 zeros (code size 2).
gif_picture:    db      "GIF89a", 80h, 2, 0E0h, 1, 80h, 0, 0
gif_colour:     db      0, 0, 0, 0, 0, 0
                db      ",", 0, 0, 0, 0, 16, 0, 16, 0, 0
                db      2, 14, 132, 143, 169, 203, 237, 15, 163, 156, 180, 218, 139, 179, 62, 5
                db      0, ";"
gif_picture_len equ     $ - gif_picture
picture_name:   times 13 db 0
name_end:       dw      0
picture_level_name: db  "D:\"
                times 13 db 0
ticks_wanted:   dw      0
ticks_start:    dw      0
%endif

stub_text:      db      STUB_TEXT
stub_text_len   equ     $ - stub_text
crlf:           db      13, 10
log_name:       db      "D:\CALLS.LOG", 0
count_name:     db      "D:\", STUB_TEXT, ".CNT", 0
level_name:     db      "D:\", STUB_TEXT, ".LVL", 0

call_number:    dw      0
file_size:      dw      0
level:          db      0
level_buffer_size equ   256
level_buffer:   times level_buffer_size db 0
