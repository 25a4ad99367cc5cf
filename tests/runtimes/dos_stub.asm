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
