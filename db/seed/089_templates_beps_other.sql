-- ibpsDetail rows of the 小额支付系统(BEPS) service messages: invoice
-- printing, stop payment of debits, reversal of real-time business and the
-- cheque amount freeze. The bank side sends the requests in (403, 411, 413,
-- 418) and answers some of them (404, 419); the receipt engine builds the
-- replies of the central side from ibpsReturn rows, and the windows compose
-- every type by hand from these rows, which the message stores also walk.
--
-- One row per element, in document order under <Document>: aggregates are
-- Kind 1 rows holding their literal opening and closing tags, values are
-- Kind 0 rows. Indent is the nesting depth, 是否强制项 "M" marks elements the
-- format requires, Xml类型 holds the format's data type and DisplayWidth
-- follows its length. Amounts carry the currency attribute (特殊标记 7,
-- Ccy="CNY"); SummaryAmountText values are written CNY and sign first by the
-- engine. Rows inside an optional aggregate name its value elements in
-- LoadingCheckField, so the aggregate is written only when one of them has a
-- value. Repeating groups carry their ListGroup number, groups nested in a
-- repetition their ChildListGroup number; a window fills them from its list
-- grids, row 1 (and nested row 1) starting from the defaults of the group.
--
-- Defaults make a whole sample from a fresh database: identifiers from the
-- counters (特殊标记 8 with 报文标识号序号), times from the clock (特殊标记 t),
-- bank codes and dates from the simulated bank's parameters (特殊标记 1:
-- 参与者行号 is the bank under test, which receives what the simulator
-- composes; 对方行号 the other bank; 小额机构号 the bulk payment centre,
-- ccpc发起行 the central node; the work dates are written yyyy-mm-dd).
-- Messages that pass between participants are composed as if the other bank
-- had sent them, those of the central side as sent by its node. Identifiers
-- of answered messages default to 2013010100000001, a placeholder the tester
-- overwrites with the real one. Optional elements a tester rarely fills keep
-- their row without a default.

-- 403 发票打印申请报文
-- beps.403.001.01: 发票打印申请报文, as published. No published code list was found for the
-- invoice business kind (CtgyPurpCd): 00100 (电费, as among the debit kinds) stands in; the invoice date is
-- yyyymmdd (Max8NumericText), taken from the clock.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('403', 1, '<InvcPrtApply>', '', '<InvcPrtApply>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintApply', '', '', ''),
('403', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('403', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('403', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('403', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('403', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('403', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('403', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('403', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('403', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('403', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('403', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('403', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('403', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('403', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('403', 16, '<InvcPrtApplyInf>', '', '<InvcPrtApplyInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintApplyInformation1', '', '', ''),
('403', 17, 'CtgyPurpCd', '', '业务种类编码', 0, 3, '00100', '0', '', '', '5', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max5Text', '', '', ''),
('403', 18, 'CorprtnId', '', '单位代码', 0, 3, 'DW0001', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('403', 19, 'UsrId', '', '用户号', 0, 3, 'YH0001', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('403', 20, 'InvcDt', '', '发票日期', 0, 3, '', 't', 'yyyymmdd', '', '8', 'M', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8NumericText', '', '', ''),
('403', 21, 'InvcId', '', '发票号', 0, 3, 'FP0001', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('403', 22, '</InvcPrtApplyInf>', '', '</InvcPrtApplyInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintApplyInformation1', '', '', ''),
('403', 23, '</InvcPrtApply>', '', '</InvcPrtApply>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintApply', '', '', '');

-- 404 发票打印回应报文
-- beps.404.001.01: 发票打印回应报文, as published. 业务状态 PR05 (the invoice was printed)
-- with the printing details; PR09 takes 业务拒绝处理码 and 业务拒绝原因 instead, and the
-- tester then clears 打印次数 and the other InvcInf values. List 1 (ItmDtls) holds the
-- collected items, list 2 (FldItmDtls) the invoice fields.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('404', 1, '<InvcPrtRspn>', '', '<InvcPrtRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintResponsion', '', '', ''),
('404', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('404', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('404', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('404', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('404', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('404', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('404', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('404', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('404', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('404', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('404', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('404', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('404', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('404', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('404', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('404', 17, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('404', 18, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('404', 19, 'OrgnlMT', '', '原报文类型', 0, 3, 'beps.403.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('404', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('404', 21, '<InvcPrtRspnInf>', '', '<InvcPrtRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintResponsionInformation1', '', '', ''),
('404', 22, '<RspnInf>', '', '<RspnInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ResponsionInformation1', '', '', ''),
('404', 23, 'Sts', '', '业务状态', 0, 4, 'PR05', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('404', 24, 'RjctCd', '', '业务拒绝处理码', 0, 4, '', '0', '', '', '4', '', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('404', 25, 'RjctInf', '', '业务拒绝原因', 0, 4, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '', '', ''),
('404', 26, 'PrcPty', '', '业务处理参与机构', 0, 4, '', '0', '', '', '14', '', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('404', 27, '</RspnInf>', '', '</RspnInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ResponsionInformation1', '', '', ''),
('404', 28, '<InvcInf>', '', '<InvcInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoiceInformation1', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 29, 'StartTm', '', '开始时间', 0, 4, '', '0', '', '', '8', '', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 30, 'EndTm', '', '结束时间', 0, 4, '', '0', '', '', '8', '', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 31, 'PrtCnt', '', '打印次数', 0, 4, '1', '0', '', '', '2', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max2NumericText', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 32, 'NbOfItms', '', '收款列表项目数', 0, 4, '1', '0', '', '', '2', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max2NumericText', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 33, '<ItmDtls>', '', '<ItmDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'ItemDetails1', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 34, 'Nm', '', '收款项目名称', 0, 5, '水费', '0', '', '', '40', 'M', '', 0, 344, 1, '', 0, '', '', '', 1, 0, 'Max40Text', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 35, 'Amt', '', '收款项目金额', 0, 5, '100.00', '0', '', '', '24', 'M', '', 0, 216, 1, '', 0, '', '', '', 1, 0, 'SummaryAmountText', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 36, '</ItmDtls>', '', '</ItmDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'ItemDetails1', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 37, 'NbOfFldItms', '', '发票字段项目数', 0, 4, '1', '0', '', '', '2', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max2NumericText', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 38, '<FldItmDtls>', '', '<FldItmDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 2, 0, 'FieldItemDetails1', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 39, 'Nm', '', '发票字段名称', 0, 5, '户名', '0', '', '', '40', 'M', '', 0, 344, 1, '', 0, '', '', '', 2, 0, 'Max40Text', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 40, 'Val', '', '发票字段值', 0, 5, '张三', '0', '', '', '60', 'M', '', 0, 400, 1, '', 0, '', '', '', 2, 0, 'Max60Text', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 41, '</FldItmDtls>', '', '</FldItmDtls>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 2, 0, 'FieldItemDetails1', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 42, 'Rmk', '', '发票备注', 0, 4, '发票打印', '0', '', '', '256', 'M', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 43, '</InvcInf>', '', '</InvcInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoiceInformation1', '1', '打印次数|收款列表项目数|发票字段项目数|发票备注|开始时间|结束时间', ''),
('404', 44, '</InvcPrtRspnInf>', '', '</InvcPrtRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintResponsionInformation1', '', '', ''),
('404', 45, '</InvcPrtRspn>', '', '</InvcPrtRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InvoicePrintResponsion', '', '', '');

-- 411 借记业务止付申请报文
-- beps.411.001.01 借记业务止付申请报文: no published schema or description of it was found. The layout is
-- our own reading of ISO camt.055.001.01 (customer payment cancellation request), the
-- form the receipt engine reads: the message identifier in Assgnmt/Id (the stores and the
-- list filter find it as "Id"), the stopped package in OrgnlGrpInfAndCxl, 止付类型标识
-- (StopPaymentTypeCode1: SP00 the whole package, SP01 single debits) in GrpCxl, and with
-- SP01 原批次标识号 and the debits to stop (list 1, TxInf), written only when 原批次标识号
-- is filled. No schema to validate against.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('411', 1, '<CstmrPmtCxlReq>', '', '<CstmrPmtCxlReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CustomerPaymentCancellationRequestV01', '', '', ''),
('411', 2, '<Assgnmt>', '', '<Assgnmt>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CaseAssignment2', '', '', ''),
('411', 3, 'Id', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('411', 4, '<Assgnr>', '', '<Assgnr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'Party7Choice', '', '', ''),
('411', 5, '<Agt>', '', '<Agt>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('411', 6, '<FinInstnId>', '', '<FinInstnId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('411', 7, '<ClrSysMmbId>', '', '<ClrSysMmbId>', 1, 6, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('411', 8, 'MmbId', '', '发起直接参与机构', 0, 7, '', '1', '对方行号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('411', 9, '</ClrSysMmbId>', '', '</ClrSysMmbId>', 1, 6, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('411', 10, '</FinInstnId>', '', '</FinInstnId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('411', 11, '</Agt>', '', '</Agt>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('411', 12, '</Assgnr>', '', '</Assgnr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'Party7Choice', '', '', ''),
('411', 13, '<Assgne>', '', '<Assgne>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'Party7Choice', '', '', ''),
('411', 14, '<Agt>', '', '<Agt>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('411', 15, '<FinInstnId>', '', '<FinInstnId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('411', 16, '<ClrSysMmbId>', '', '<ClrSysMmbId>', 1, 6, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('411', 17, 'MmbId', '', '接收直接参与机构', 0, 7, '', '1', '参与者行号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('411', 18, '</ClrSysMmbId>', '', '</ClrSysMmbId>', 1, 6, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('411', 19, '</FinInstnId>', '', '</FinInstnId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('411', 20, '</Agt>', '', '</Agt>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('411', 21, '</Assgne>', '', '</Assgne>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'Party7Choice', '', '', ''),
('411', 22, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('411', 23, '</Assgnmt>', '', '</Assgnmt>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CaseAssignment2', '', '', ''),
('411', 24, '<CtrlData>', '', '<CtrlData>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ControlData1', '1', '待止付明细笔数', ''),
('411', 25, 'NbOfTxs', '', '待止付明细笔数', 0, 3, '', '0', '', '', '15', 'M', '', 0, 144, 1, '', 0, '', '', '', 0, 0, 'Max15NumericText', '1', '待止付明细笔数', ''),
('411', 26, '</CtrlData>', '', '</CtrlData>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ControlData1', '1', '待止付明细笔数', ''),
('411', 27, '<Undrlyg>', '', '<Undrlyg>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'UnderlyingTransaction1', '', '', ''),
('411', 28, '<OrgnlGrpInfAndCxl>', '', '<OrgnlGrpInfAndCxl>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupInformation23', '1', '原报文标识号|原报文类型号|止付类型标识|止付原因', ''),
('411', 29, 'OrgnlMsgId', '', '原报文标识号', 0, 4, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原报文标识号|原报文类型号|止付类型标识|止付原因', ''),
('411', 30, 'OrgnlMsgNmId', '', '原报文类型号', 0, 4, 'beps.127.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原报文标识号|原报文类型号|止付类型标识|止付原因', ''),
('411', 31, 'GrpCxl', '', '止付类型标识', 0, 4, 'SP00', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'StopPaymentTypeCode1', '1', '原报文标识号|原报文类型号|止付类型标识|止付原因', ''),
('411', 32, '<CxlRsnInf>', '', '<CxlRsnInf>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CancellationReasonInformation3', '1', '止付原因', ''),
('411', 33, 'AddtlInf', '', '止付原因', 0, 5, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '1', '止付原因', ''),
('411', 34, '</CxlRsnInf>', '', '</CxlRsnInf>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CancellationReasonInformation3', '1', '止付原因', ''),
('411', 35, '</OrgnlGrpInfAndCxl>', '', '</OrgnlGrpInfAndCxl>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupInformation23', '1', '原报文标识号|原报文类型号|止付类型标识|止付原因', ''),
('411', 36, '<OrgnlPmtInfAndCxl>', '', '<OrgnlPmtInfAndCxl>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalPaymentInformation4', '1', '原批次标识号', ''),
('411', 37, 'OrgnlPmtInfId', '', '原批次标识号', 0, 4, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原批次标识号', ''),
('411', 38, '<TxInf>', '', '<TxInf>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'PaymentTransactionInformation30', '1', '原批次标识号', ''),
('411', 39, 'OrgnlInstrId', '', '原明细标识号', 0, 5, '', '0', '', '', '35', '', '', 0, 304, 1, '', 0, '', '', '', 1, 0, 'Max35Text', '1', '原批次标识号', ''),
('411', 40, 'OrgnlInstdAmt', '', '原金额', 0, 5, '', '7', 'Ccy="%s"|CNY', '', '18', '', '', 0, 168, 1, '', 0, '', '', '', 1, 0, 'ActiveOrHistoricCurrencyAndAmount', '1', '原批次标识号', ''),
('411', 41, '<OrgnlTxRef>', '', '<OrgnlTxRef>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'OriginalTransactionReference13', '1', '原业务类型编码', ''),
('411', 42, '<PmtTpInf>', '', '<PmtTpInf>', 1, 6, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'PaymentTypeInformation22', '1', '原业务类型编码', ''),
('411', 43, '<CtgyPurp>', '', '<CtgyPurp>', 1, 7, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'CategoryPurpose1Choice', '1', '原业务类型编码', ''),
('411', 44, 'Prtry', '', '原业务类型编码', 0, 8, 'B100', '0', '', '', '35', '', '', 0, 304, 1, '', 0, '', '', '', 1, 0, 'Max35Text', '1', '原业务类型编码', ''),
('411', 45, '</CtgyPurp>', '', '</CtgyPurp>', 1, 7, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'CategoryPurpose1Choice', '1', '原业务类型编码', ''),
('411', 46, '</PmtTpInf>', '', '</PmtTpInf>', 1, 6, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'PaymentTypeInformation22', '1', '原业务类型编码', ''),
('411', 47, '</OrgnlTxRef>', '', '</OrgnlTxRef>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'OriginalTransactionReference13', '1', '原业务类型编码', ''),
('411', 48, '</TxInf>', '', '</TxInf>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'PaymentTransactionInformation30', '1', '原批次标识号', ''),
('411', 49, '</OrgnlPmtInfAndCxl>', '', '</OrgnlPmtInfAndCxl>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalPaymentInformation4', '1', '原批次标识号', ''),
('411', 50, '</Undrlyg>', '', '</Undrlyg>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'UnderlyingTransaction1', '', '', ''),
('411', 51, '</CstmrPmtCxlReq>', '', '</CstmrPmtCxlReq>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CustomerPaymentCancellationRequestV01', '', '', '');

-- 412 借记业务止付应答报文
-- beps.412.001.01: 借记业务止付应答报文, as published. The default answer stops the whole
-- package (止付类型 SP00, 止付应答状态 SS00) and carries no OrgnlInf; with SS01 the tester
-- fills 原报文标识号 and 原报文类型号 of the stopped package and the stopped debits (list 1),
-- which are written only then.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('412', 1, '<StopPmtRspn>', '', '<StopPmtRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StopPaymentResponsion', '', '', ''),
('412', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('412', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('412', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('412', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('412', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '小额机构号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('412', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '小额机构号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('412', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('412', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('412', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('412', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('412', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('412', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('412', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('412', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('412', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('412', 17, 'OrgnlMsgId', '', '止付申请报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('412', 18, 'OrgnlInstgPty', '', '止付申请发起参与机构', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('412', 19, 'OrgnlMT', '', '止付申请报文类型', 0, 3, 'beps.411.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('412', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('412', 21, '<StopPmtRspnInf>', '', '<StopPmtRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StopPaymentResponsionInformation1', '', '', ''),
('412', 22, 'StopPmtTp', '', '止付类型', 0, 3, 'SP00', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'StopPaymentTypeCode1', '', '', ''),
('412', 23, 'StopPmtSts', '', '止付应答状态', 0, 3, 'SS00', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'StopPaymentStatusCode1', '', '', ''),
('412', 24, '<OrgnlInf>', '', '<OrgnlInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalInformation1', '1', '原报文标识号|原报文类型号', ''),
('412', 25, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '1', '原报文标识号|原报文类型号', ''),
('412', 26, 'OrgnlMsgId', '', '原报文标识号', 0, 5, '', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原报文标识号|原报文类型号', ''),
('412', 27, 'OrgnlInstgPty', '', '原发起参与机构', 0, 5, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '1', '原报文标识号|原报文类型号', ''),
('412', 28, 'OrgnlMT', '', '原报文类型号', 0, 5, '', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原报文标识号|原报文类型号', ''),
('412', 29, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '1', '原报文标识号|原报文类型号', ''),
('412', 30, '<OrgnlTx>', '', '<OrgnlTx>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'OriginalTransaction1', '1', '原报文标识号|原报文类型号', ''),
('412', 31, 'InstgIndrctPty', '', '原发起间接参与机构', 0, 5, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 1, 0, 'Max14Text', '1', '原报文标识号|原报文类型号', ''),
('412', 32, 'InstdIndrctPty', '', '原接收间接参与机构', 0, 5, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 1, 0, 'Max14Text', '1', '原报文标识号|原报文类型号', ''),
('412', 33, 'OrgnlTxId', '', '原明细标识号', 0, 5, '2013010100000001', '0', '', '', '16', 'M', '', 0, 152, 1, '', 0, '', '', '', 1, 0, 'Max16NumericText', '1', '原报文标识号|原报文类型号', ''),
('412', 34, 'OrgnlTxTpCd', '', '原业务类型编码', 0, 5, 'B100', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 1, 0, 'Max4Text', '1', '原报文标识号|原报文类型号', ''),
('412', 35, '</OrgnlTx>', '', '</OrgnlTx>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 1, 0, 'OriginalTransaction1', '1', '原报文标识号|原报文类型号', ''),
('412', 36, '</OrgnlInf>', '', '</OrgnlInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalInformation1', '1', '原报文标识号|原报文类型号', ''),
('412', 37, '</StopPmtRspnInf>', '', '</StopPmtRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StopPaymentResponsionInformation1', '', '', ''),
('412', 38, '</StopPmtRspn>', '', '</StopPmtRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StopPaymentResponsion', '', '', '');

-- 413 实时业务冲正申请报文
-- beps.413.001.01 实时业务冲正申请报文: no published schema or description of it was found. The layout is
-- our own, in the shape of its answer 414 and notice 415: the group header and, in
-- RealTmBizRvslApplInf, the key of the real-time business to reverse (OrgnlGrpHdr) and
-- an optional reason. No schema to validate against.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('413', 1, '<RealTmBizRvslAppl>', '', '<RealTmBizRvslAppl>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalApplication', '', '', ''),
('413', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('413', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('413', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('413', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('413', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('413', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('413', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('413', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('413', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('413', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('413', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('413', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('413', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('413', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('413', 16, '<RealTmBizRvslApplInf>', '', '<RealTmBizRvslApplInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalApplicationInformation1', '', '', ''),
('413', 17, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('413', 18, 'OrgnlMsgId', '', '原报文标识号', 0, 4, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('413', 19, 'OrgnlInstgPty', '', '原发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('413', 20, 'OrgnlMT', '', '原报文类型号', 0, 4, 'beps.123.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('413', 21, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('413', 22, 'RvslRsn', '', '冲正原因', 0, 3, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '', '', ''),
('413', 23, '</RealTmBizRvslApplInf>', '', '</RealTmBizRvslApplInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalApplicationInformation1', '', '', ''),
('413', 24, '</RealTmBizRvslAppl>', '', '</RealTmBizRvslAppl>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalApplication', '', '', '');

-- 414 实时业务冲正应答报文
-- beps.414.001.01: 实时业务冲正应答报文, as published. OrgnlGrpHdr is the answered 413, OrgnlTx
-- the reversed real-time business (a 123 of the bank under test); NPC处理状态 PR22 (已冲正).
-- NPC处理码 is mandatory in the format and keeps its default whatever the status.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('414', 1, '<RealTmBizRvslRspn>', '', '<RealTmBizRvslRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalResponese', '', '', ''),
('414', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('414', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('414', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('414', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('414', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '小额机构号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('414', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '小额机构号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('414', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('414', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('414', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('414', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('414', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('414', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('414', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('414', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('414', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('414', 17, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('414', 18, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('414', 19, 'OrgnlMT', '', '原报文类型', 0, 3, 'beps.413.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('414', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('414', 21, '<RealTmBizRvslRspnInf>', '', '<RealTmBizRvslRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalResponeseInformation1', '', '', ''),
('414', 22, '<NPCPrcInf>', '', '<NPCPrcInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'NPCProcessInformation1', '', '', ''),
('414', 23, 'PrcSts', '', 'NPC处理状态', 0, 4, 'PR22', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('414', 24, 'PrcCd', '', 'NPC处理码', 0, 4, 'CI000000', '0', '', '', '8', 'M', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '', '', ''),
('414', 25, 'RjctInf', '', 'NPC拒绝信息', 0, 4, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '', '', ''),
('414', 26, 'NetgDt', '', 'NPC轧差日期', 0, 4, '', '0', '', '', '10', '', '', 0, 104, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('414', 27, 'NetgRnd', '', 'NPC轧差场次', 0, 4, '', '0', '', '', '2', '', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max2NumericText', '', '', ''),
('414', 28, 'SttlmDt', '', 'NPC清算日期', 0, 4, '', '0', '', '', '10', '', '', 0, 104, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('414', 29, 'RcvTm', '', 'NPC接收时间', 0, 4, '', '0', '', '', '19', '', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('414', 30, 'TrnsmtTm', '', 'NPC转发时间', 0, 4, '', '0', '', '', '19', '', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('414', 31, '</NPCPrcInf>', '', '</NPCPrcInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'NPCProcessInformation1', '', '', ''),
('414', 32, '<OrgnlTx>', '', '<OrgnlTx>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalTransaction1', '', '', ''),
('414', 33, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('414', 34, 'OrgnlMsgId', '', '原业务报文标识号', 0, 5, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('414', 35, 'OrgnlInstgPty', '', '原业务发起参与机构', 0, 5, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('414', 36, 'OrgnlMT', '', '原业务报文类型', 0, 5, 'beps.123.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('414', 37, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('414', 38, '</OrgnlTx>', '', '</OrgnlTx>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalTransaction1', '', '', ''),
('414', 39, '</RealTmBizRvslRspnInf>', '', '</RealTmBizRvslRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalResponeseInformation1', '', '', ''),
('414', 40, '</RealTmBizRvslRspn>', '', '</RealTmBizRvslRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalResponese', '', '', '');

-- 415 实时业务冲正通知报文
-- beps.415.001.01: 实时业务冲正通知报文, as published. It tells the bank under test that the
-- other bank had a real-time business reversed: OrgnlGrpHdr is that bank's 413,
-- RealTmBizRvslNtfyInf/OrgnlGrpHdr the reversed 123.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('415', 1, '<RealTmBizRvslNtfy>', '', '<RealTmBizRvslNtfy>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalNotify', '', '', ''),
('415', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('415', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('415', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('415', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('415', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '小额机构号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('415', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '小额机构号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('415', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('415', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('415', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('415', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('415', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('415', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('415', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('415', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('415', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('415', 17, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('415', 18, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('415', 19, 'OrgnlMT', '', '原报文类型', 0, 3, 'beps.413.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('415', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('415', 21, '<RealTmBizRvslNtfyInf>', '', '<RealTmBizRvslNtfyInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalNotifyInformation1', '', '', ''),
('415', 22, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('415', 23, 'OrgnlMsgId', '', '原业务报文标识号', 0, 4, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('415', 24, 'OrgnlInstgPty', '', '原业务发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('415', 25, 'OrgnlMT', '', '原业务报文类型', 0, 4, 'beps.123.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('415', 26, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('415', 27, '</RealTmBizRvslNtfyInf>', '', '</RealTmBizRvslNtfyInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalNotifyInformation1', '', '', ''),
('415', 28, '</RealTmBizRvslNtfy>', '', '</RealTmBizRvslNtfy>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'RealTimeBusinessReversalNotify', '', '', '');

-- 418 支票圈存管理报文
-- beps.418.001.01: 支票圈存管理报文, as published. The default applies for the freeze
-- (支票圈存申请解除标识 AC00); a release (AC01) names the applying 418 in 原报文标识号,
-- which alone decides whether OrgnlGrpHdr is written. The paying bank (Id) is the bank
-- under test. No published check-code format was found: ChckCd is a placeholder. The
-- cheque image (支票正面图像数据, Base64 from the window) is optional.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('418', 1, '<ChckCdtForLd>', '', '<ChckCdtForLd>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoad', '', '', ''),
('418', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('418', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('418', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('418', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('418', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('418', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('418', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('418', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('418', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('418', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('418', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('418', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('418', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('418', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('418', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '1', '原报文标识号', ''),
('418', 17, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原报文标识号', ''),
('418', 18, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '1', '原报文标识号', ''),
('418', 19, 'OrgnlMT', '', '原报文类型', 0, 3, 'beps.418.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '原报文标识号', ''),
('418', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '1', '原报文标识号', ''),
('418', 21, '<ChckCdtForLdInf>', '', '<ChckCdtForLdInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoadInformation1', '', '', ''),
('418', 22, 'ApplyOrCclTp', '', '支票圈存申请解除标识', 0, 3, 'AC00', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'ApplyOrCancelTypeCode1', '', '', ''),
('418', 23, 'IsseDt', '', '出票日期', 0, 3, '', '1', '小额工作日', '', '10', 'M', '', 0, 104, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('418', 24, 'Nb', '', '支票号码', 0, 3, '10000001', '0', '', '', '32', 'M', '', 0, 280, 1, '', 0, '', '', '', 0, 0, 'Max32Text', '', '', ''),
('418', 25, 'Id', '', '付款行行号', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('418', 26, 'AcctNb', '', '出票人账号', 0, 3, '6222000000000001', '0', '', '', '32', 'M', '', 0, 280, 1, '', 0, '', '', '', 0, 0, 'Max32Text', '', '', ''),
('418', 27, 'Amt', '', '支票金额', 0, 3, '100.00', '7', 'Ccy="%s"|CNY', '', '18', 'M', '', 0, 168, 1, '', 0, '', '', '', 0, 0, 'ActiveCurrencyAndAmount', '', '', ''),
('418', 28, 'ChckMd', '', '校验模式', 0, 3, 'CD00', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'CheckModeCode1', '', '', ''),
('418', 29, 'ChckCd', '', '校验码', 0, 3, '0000000000000000', '0', '', '', '512', 'M', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max512Text', '', '', ''),
('418', 30, 'ImgFrntLen', '', '支票正面图像长度', 0, 3, '', '0', '', '', '8', '', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8NumericText', '', '', ''),
('418', 31, 'Cntt', '', '支票正面图像数据', 0, 3, '', '0', '', '', '600000', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max600000Text', '', '', ''),
('418', 32, '</ChckCdtForLdInf>', '', '</ChckCdtForLdInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoadInformation1', '', '', ''),
('418', 33, '</ChckCdtForLd>', '', '</ChckCdtForLd>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoad', '', '', '');

-- 419 支票圈存管理应答报文
-- beps.419.001.01: 支票圈存管理应答报文, as published: the paying bank's answer to a 418 of
-- the bank under test, 业务状态 PR05 (PR09 with 业务拒绝处理码 and 业务拒绝信息).
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('419', 1, '<ChckCdtForLdRspn>', '', '<ChckCdtForLdRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoadResponsion', '', '', ''),
('419', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('419', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('419', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('419', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('419', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('419', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', '对方行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('419', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('419', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('419', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('419', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('419', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('419', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('419', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('419', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('419', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('419', 17, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('419', 18, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('419', 19, 'OrgnlMT', '', '原报文类型', 0, 3, 'beps.418.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('419', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupHeader1', '', '', ''),
('419', 21, '<ChckCdtForLdRspnInf>', '', '<ChckCdtForLdRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoadResponsionInformation1', '', '', ''),
('419', 22, '<RspnInf>', '', '<RspnInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ResponsionInformation1', '', '', ''),
('419', 23, 'Sts', '', '业务状态', 0, 4, 'PR05', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('419', 24, 'RjctCd', '', '业务拒绝处理码', 0, 4, '', '0', '', '', '4', '', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('419', 25, 'RjctInf', '', '业务拒绝信息', 0, 4, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '', '', ''),
('419', 26, 'PrcPty', '', '业务处理参与机构', 0, 4, '', '0', '', '', '14', '', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('419', 27, '</RspnInf>', '', '</RspnInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ResponsionInformation1', '', '', ''),
('419', 28, '</ChckCdtForLdRspnInf>', '', '</ChckCdtForLdRspnInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoadResponsionInformation1', '', '', ''),
('419', 29, '</ChckCdtForLdRspn>', '', '</ChckCdtForLdRspn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CheckCreditForLoadResponsion', '', '', '');
